// The view tree's part of a line of the application-view cache
// (viewcache/appviewline.h): what the line read from its view definition,
// its view nodes and its direct views.
//
// A line keeps its views in one of two ways. A direct line (no target, or a
// target that is itself an application view or form) keeps them in one
// list keyed by the identity of the key object. Every other line keeps
// them under view nodes, one per node object (the class of the current
// object, the object itself for a per-object view, a named class, ...) and
// the two node texts; nodes are kept most recently used first.
//
// Views are only appended; a list over its bound (GetCacheLimit_NodeViews)
// sheds its oldest views at the thread's next request start, when no
// request holds one (DropSurplusViews).
#pragma once

#include "h/juxvalue.h"
#include "language/texts/htmltemplate.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "viewtree/guards/objectidentity.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Cached views in building order (oldest first); owned.
using CachedViewList = std::vector<std::unique_ptr<CacheAppViewGuard>>;

struct AppViewNode {
  CachedViewList views;
  JuxLib::CJuxValue object;
  ObjectIdentity identity;
  // The evaluated view target, or blank.
  JuxLib::CJuxValue value;
  std::string text1;
  std::string text2;
};

struct AppViewLineData {
  // Most recently used first.
  std::list<AppViewNode> nodes;
  // The view target (JUX.1.1001.1.32412); blank when not set.
  JuxLib::CJuxObject target;
  // Parsed only when the target is not set and the view has one.
  JuxLib::CJuxExpression target_expression;
  std::string reference;
  // Handed to the view builder.
  std::uint64_t kind = 0;
  JuxLib::CJuxExpression object_expression;
  std::string object_variable;
  HtmlTemplate node_template;
  // viewtree/viewbranchflags.h.
  std::uint32_t flags = 0;
  // The views are kept per object rather than per class.
  bool per_object = false;
  bool direct = false;
  // The views of a direct line.
  CachedViewList direct_views;
};
