#pragma once

#include "framework/options.h"
#include "values/value.h"
