// The zoom stack: the open zoom levels of a view (a sub-view of one row of a
// list), kept as engine variables of the request so that they travel with
// the state dictionary:
//   "sys_zoomstack"            string list, the levels' identifiers, innermost last
//   "sys_zoomlist_<id>"        the list object the level shows (open while set)
//   "sys_zoomrowcount_<id>"    the number of rows of that list
//   "sys_zoomrowindex_<id>"    the row the level shows
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// The list object of the innermost zoom level; blank when the stack is empty.
JuxLib::CJuxObject GetCurrentZoomList(const JuxLib::CJuxValue& variables);

// Whether the innermost zoom level's list entry holds a set object.
bool IsZoomListOpen(const JuxLib::CJuxValue& variables);

// The row count and row index of a zoom level; with an empty stack the
// outputs stay as they are. Without `level` (or with a blank one) the
// innermost level is read. With a level value v: a level without a row
// count is skipped once (v + 1), that level is read, and `level` becomes the
// next one, skipped once the same way. A level beyond the stack reads
// nothing. S_OK always.
HRESULT GetZoomRowState(const JuxLib::CJuxValue& variables, std::int64_t& row_count,
                        std::int64_t& row_index, JuxLib::CJuxValue* level);
