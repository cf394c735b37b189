// Tests may include any area.
#include "high/user.h"
