#pragma once
#include "portal/portal.h"
