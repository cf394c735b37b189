// Filters the objects a view part lists and records, as guards of the view
// being built, every answer the filtering depended on: the user-profile
// filter over the list, then for each object whether the user may access
// it (JUX.1.1.1.338). The display expression of an object
// (JUX.1.1.1.17598) may remove it too; it is not guarded.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewSetup;

// `objects` is filtered in place. A list that reports a failure answers
// it; the user-profile filter's failure is answered before anything is
// recorded; an access check without an answer removes its object and ends
// the walk with that failure, the objects before it filtered and guarded.
// E_OUTOFMEMORY when a guard cannot be kept.
[[nodiscard]] HRESULT FilterObjectsWithGuards(ViewSetup& setup, const JuxLib::CJuxValue& owner,
                                              JuxLib::CJuxValue& objects,
                                              bool check_display_expressions);
