// The view tree's part of a line of the application-view cache
// (viewcache/appviewline.h): the views built under the line.
#pragma once

#include "viewtree/cacheappviewguard.h"

#include <memory>
#include <vector>

struct AppViewLineData {
  // In building order; owned.
  std::vector<std::unique_ptr<CacheAppViewGuard>> views;
};
