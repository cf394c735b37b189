// The page's binding of its view and context lives with the context
// (viewcache/viewpagescope.h), so that the view tree's lookups bind it too.
#pragma once

#include "viewcache/viewpagescope.h"
