// Operations of the view tree's scopes that writers and readers call:
// positioning the index path. (The user's settings dictionary and deep
// dictionary merges are the context's: viewcache/viewprocesscontext.h.)
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class Item;
struct ViewProcessContext;

// The deepest index path the context keeps.
inline constexpr std::uint32_t kMaxPathDepth = 128;

// Stores `index` at `depth` of the context's index path and cuts the path
// after it. When `item`'s identifier path is the context's target
// identifier not found yet, the path is formatted as the found target
// path. E_FAIL at depth 128 or more, the path unchanged.
[[nodiscard]] HRESULT PushPathIndex(ViewProcessContext& context, std::uint32_t depth,
                                    std::uint32_t index, const Item* item);
