#include "high/user.h"

#include "low/base.h"
