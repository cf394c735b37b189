#pragma once

#include "framework/base.h"
