// Includes upward: the one include against the table.
#include "low/base.h"

#include "high/user.h"
