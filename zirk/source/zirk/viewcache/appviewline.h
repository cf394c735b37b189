// A line of the application-view cache: the key it is found by, the
// application view object it stands for, and what the view tree builds and
// keeps under it (its nodes, its cached views and their guards).
//
// The cache (viewcache/cacheappviews.h) makes a line, fills it with
// CacheAppViews::InitLine, asks it with CacheAppViews::FindOrBuildEntryView
// and empties it with CacheAppViews::FreeEntries before destroying it. Those
// three belong to the view tree, which alone knows the content of a line.
#pragma once

#include "h/juxvalue.h"

#include <string>

// A cached application view (viewtree/cachedviews/cacheappviewguard.h).
class CacheAppViewGuard;
// The view tree's part of a line (viewtree/cachedviews/appviewlinedata.h).
struct AppViewLineData;

class AppViewLine {
 public:
  AppViewLine() = default;
  AppViewLine(const AppViewLine&) = delete;
  AppViewLine& operator=(const AppViewLine&) = delete;
  // Releases what the line holds (CacheAppViews::FreeEntries).
  ~AppViewLine();

  std::string key;
  JuxLib::CJuxObject view;
  // Made by InitLine, owned; null until then and after FreeEntries.
  AppViewLineData* data = nullptr;
};
