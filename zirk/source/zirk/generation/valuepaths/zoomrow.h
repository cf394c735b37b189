// Stepping to the next or the previous row of a zoomed list: the innermost
// zoom level (viewcache/zoomstate.h) moves to the newly chosen row, keeping
// its position in the list and the list's row count.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

// Moves the innermost level of the zoom stack in the engine variables
// `variables` to the row `row_key`: the level's identifier keeps its prefix
// up to its last "_" and takes the row key after it (the row key alone when
// there is no "_"); its row index moves one on (`forward`) or one back, its
// row count stays. The index is not held to the list's rows. A blank row
// key or an empty stack changes nothing; moving to the same row key only
// moves the index. The first failure to write `variables`, else S_OK.
[[nodiscard]] HRESULT AdvanceZoomRow(const JuxLib::CJuxValue& variables,
                                     const JuxLib::CJuxValue& row_key, bool forward);
