// The check walk after a posted view was read: the items of a page, and of
// the nested pages of its compounds, examined once more on the values now
// in the objects (posted/valuechecks.h), and the empty lines of their
// tables deleted. Each failure is a read error of its field; the walk goes
// on.
#pragma once

#include "com/hresult.h"

#include <string_view>

class Page;
struct ItemPreparation;
struct ViewProcessContext;

// Checks the items of `page`, whose fields lie under `path` ("0" for page
// 0, "0_3" for the members of the compound at position 3): each item is
// prepared with `preparation` (a failure ends the walk and is answered) and
// numbered as the page writer numbers its inputs; an input that is shown
//   - loses the empty lines of its table, unless a read error names it
//     already (DeleteItemEmptyLines, whose failure ends the walk);
//   - with a nested page has its members checked on the object it shows,
//     their errors without field names (posted/memberscope.h);
//   - otherwise, when it has anything to check (mandatory, unique, a
//     table), is checked on the context's object, unless its access set
//     names no right the user holds there (lists/checks/fieldaccess.h).
// With `zoom_back_apply` only the fields of the open zoom level are checked
// and empty lines stay.
[[nodiscard]] HRESULT CheckItemValues(Page& page, ViewProcessContext& context,
                                      const ItemPreparation& preparation, std::string_view path,
                                      bool zoom_back_apply);
