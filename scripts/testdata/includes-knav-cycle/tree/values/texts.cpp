#include "values/texts.h"

#include "query/condition.h"
