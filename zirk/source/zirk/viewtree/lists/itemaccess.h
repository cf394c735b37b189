// Whether the current user may read or change the attribute an item shows
// on the context's object: 0 when allowed, 1 when not (also for an object
// version whose attribute may not change in versions), negative when the
// check fails. Without a context object or an attribute path, allowed.
#pragma once

#include "com/hresult.h"

struct AttributePath;
struct ViewProcessContext;

// (viewtree/lists/itemaccess.cpp)
[[nodiscard]] HRESULT CheckItemReadAccess(const ViewProcessContext& context,
                                          const AttributePath& path);
[[nodiscard]] HRESULT CheckItemWriteAccess(const ViewProcessContext& context,
                                           const AttributePath& path);
