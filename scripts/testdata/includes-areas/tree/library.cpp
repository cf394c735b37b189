#include "menus/menus.h"
#include "portal/portal.h"
