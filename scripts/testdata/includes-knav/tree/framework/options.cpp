// Includes a family, which the framework may not.
#include "framework/options.h"

#include "values/value.h"
