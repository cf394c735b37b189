#pragma once
#include "h/juxvalue.h"
