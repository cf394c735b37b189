#pragma once

#include "pages/page.h"
