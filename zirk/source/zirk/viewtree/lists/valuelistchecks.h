// The checks a posted list of an item passes before its values are stored:
// no two equal values, and no touched aggregate row without a value for a
// mandatory column. Both report through the kernel error they set, which
// the reader turns into a read error of the view.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class Item;
struct ViewProcessContext;

// Whether `values` of `item` holds two equal values: aggregates agree in the
// item's key attributes, other values by the item's comparer, else by deep
// equality. On the first equal pair `first` and `second` take their
// positions and the error JUX.1.1.1.1057 is set with the names of the key
// attributes joined by " - "; its result is returned. Otherwise 0 and the
// positions are untouched. (viewtree/lists/valuelistchecks.cpp)
[[nodiscard]] HRESULT CheckDuplicateValues(const Item& item, const ViewProcessContext& context,
                                           const JuxLib::CJuxValue& values, std::uint32_t* first,
                                           std::uint32_t* second);

// Whether the posted aggregate `row` gives a value for every mandatory
// column of `columns`: checked only when `force` is set or the row differs
// from `reference` in a column (without a reference, from a fresh aggregate
// of `row_type`). A boolean mandatory column differs only as a boolean, an
// unset value reading as false. Each missing visible column sets the error
// JUX.1.1.1.1056 with its name; the last one set is the result, else 0.
[[nodiscard]] HRESULT CheckRowMandatory(const ViewProcessContext& context, bool force,
                                        const JuxLib::CJuxValue& row, Item* const* columns,
                                        std::uint32_t count, const JuxLib::CJuxObject& row_type,
                                        const JuxLib::CJuxValue* reference);
