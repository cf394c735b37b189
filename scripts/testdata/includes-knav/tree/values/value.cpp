// Includes the root, which only the root may.
#include "values/value.h"

#include "table.h"
