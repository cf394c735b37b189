// The values a posted view left in its objects, checked (the check walk
// after the read): a mandatory value left empty, two equal lines of a
// unique attribute, and each cell of a table, as far as the user may
// change it (the column's access set, lists/checks/fieldaccess.h). Each
// failure is recorded as a read error of its field (viewcache/readerrors.h);
// with `zoom_back_apply` only the fields the open zoom level shows are
// checked. The same walk drops the empty lines of a table.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>
#include <string_view>

class Item;
struct ViewProcessContext;

// An item's value is checked after a read when it is mandatory (by its flag
// or a mandatory or visibility rule), when a scope expression or a unique
// attribute applies while it is changeable, when it shows an enumeration,
// or when one of its columns needs a check.
bool NeedsScopeCheck(const Item& item, const ViewProcessContext& context);
bool NeedsUniqueCheck(const Item& item, const ViewProcessContext& context);
bool NeedsValueCheck(const Item& item, const ViewProcessContext& context);

// Without `zoom_back_apply` every field is in scope. With it, a field is in
// scope when it lies on the innermost zoom path of the scope's
// "sys_zoomstack" (index parts compared while both have parts, an empty
// part matching any): under the path 3_1 the fields 3_1_0 and 3 are, 3_2
// is not; with no zoom level none is. `zoom_path`, when given, receives the
// path of a field in scope.
bool IsInZoomScope(const ViewProcessContext& context, std::string_view field, bool zoom_back_apply,
                   std::string* zoom_path = nullptr);

// Checks `value` of `item`, the field `field` ("3_1_2"):
//   - a mandatory, shown item with an empty value is JUX.1.1.1.1056 naming
//     it, except a boolean shown only by list views (an empty boolean there
//     reads as false);
//   - a value the item's scope expression refuses
//     (viewtree/evaluation/scopevalidation.h) is that refusal;
//   - a unique item's value with two equal entries is the comparer's error,
//     recorded with the detail of their two positions;
//   - an enumeration value its type does not list is JUX.1.1.1.1058 naming
//     the attribute;
//   - the kernel's error lines of these checks are its warnings
//     (posted/errorlinescope.h);
//   - a table (child items, no template) checks each cell of each line,
//     field "<field>_<line>_<column>", for the line as object, unless the
//     column needs no check or its access set names no right the user
//     holds on it.
// Answers S_OK: every failure is recorded.
[[nodiscard]] HRESULT CheckItemValue(Item& item, ViewProcessContext& context,
                                     const JuxLib::CJuxValue& value, std::string_view field,
                                     bool zoom_back_apply);

// Deletes the empty lines (posted/linevalues.h, over the item's line
// attributes) of the table `item` shows for the context's object, from the
// last to the first, and stores the rest back; nothing with
// `zoom_back_apply`, nor while a zoom level is open without a value. A
// failed store is the engine error "failed to delete empty aggregate lines:
// %s".
[[nodiscard]] HRESULT DeleteItemEmptyLines(Item& item, ViewProcessContext& context,
                                           bool zoom_back_apply);
