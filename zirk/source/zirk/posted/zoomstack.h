// The zoom commands of a posted view on the zoom stack of its scope
// dictionary (viewcache/zoomstate.h): 5004 and 5014 open a level for the
// focused row, 5005, 5007, 5022 and 5023 close the innermost one.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

struct ViewResult;

// Whether `code` is one of the six zoom commands.
bool IsZoomCommand(std::int64_t code);

// Applies the zoom command of `result` to `scope`:
//   - 5004 and 5014 push "<branch page>_<index path>" onto "sys_zoomstack";
//     5014 keeps `result`'s view as the level's list; 5004 stores the parts
//     of its command "read-only|row count|row index" that are not empty
//     ("sys_zoomreadonly", and the level's row count and row index, a part
//     that is no number as 0);
//   - the others pop the innermost level; an emptied stack loses every
//     level's entries, else the new innermost level's list is taken;
//     "sys_zoomreadonly" goes;
// then "sys_zoomlist" holds the list found, or goes. The first failed write.
[[nodiscard]] HRESULT ApplyZoomCommand(const ViewResult& result, JuxLib::CJuxDictionary& scope);
