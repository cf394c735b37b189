// The index path and the overlay path of the running steps. The index path
// holds one entry per path depth: the index of the step, or of the branch,
// that runs at that depth. The overlay path lists, in increasing order, the
// path depths at which an overlay application runs; the state dictionary
// mirrors it as "sys_overlaypath".
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// Cuts the integer list `index_path` to `depth` entries. A path of exactly
// `depth` entries stays; a shorter one is inconsistent: the engine error
// "Cannot trunc inconsistenten index: count %ld pathdepth %ld", the path
// unchanged.
[[nodiscard]] HRESULT TruncPathIndex(JuxLib::CJuxValue& index_path, std::uint32_t depth);

// Removes the overlay depths greater than `depth` from the end of
// `overlay_path` and stores the path as "sys_overlaypath" of `state`; the
// code of a path that cannot be read, cut or stored.
[[nodiscard]] HRESULT TrimOverlayPath(JuxLib::CJuxValue& overlay_path,
                                      const JuxLib::CJuxValue& state, std::int64_t depth);
