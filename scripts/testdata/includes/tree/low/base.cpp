// Includes upward: the one include against the table.
#include "high/user.h"
#include "low/base.h"
