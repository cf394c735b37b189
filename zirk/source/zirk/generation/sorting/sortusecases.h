// Sorting an object list the way a list view sorts it.
//
//   OVTZIRKUISort       1 in and out: the objects (an object list), 2 the
//                       candidate sort criteria, 3 the display-view object,
//                       4 the sort keys (a string list), 5 the list object
//                       (its JUX.1.1.1.12602 names the preparation method),
//                       6 also add the candidates that carry a filter text,
//                       7 the object the preparation method runs on
//   OVTZIRKUISortIndex  1 the objects, 3 to 8 as 2 to 7 above; out: 1 the
//                       objects as given, 2 the sorted order as positions
// Both answer 0 whatever happens (model callers rely on it); a failure is
// traced and leaves the outputs unwritten.
//
// A sort key is "<attribute>[,<attribute>...]:<direction>[:<number>]":
// the direction is ascending for exactly "UP", descending otherwise; the
// number becomes the criterion's grouping mode. Each key picks the first
// candidate whose attribute path is the key's, stamped with its direction,
// number and position; a key without ":" or matching no candidate is
// ignored.
#pragma once

#include "com/hresult.h"
#include "generation/usecase.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>

OVT_GENERATION_USE_CASE(OVTZIRKUISort);
OVT_GENERATION_USE_CASE(OVTZIRKUISortIndex);

// Appends a stamped copy of the candidate that `key` names to `criteria`;
// nothing for a key without ":" or without a matching candidate. The status
// of the last stamp.
[[nodiscard]] HRESULT MatchSortKey(const JuxLib::CJuxTransaction& transaction,
                                   JuxLib::CJuxValueArray& criteria,
                                   const JuxLib::CJuxValue& candidates, std::string_view key,
                                   std::uint32_t position);
