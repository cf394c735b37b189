#include "high/user.h"
#include "low/piece.h"
