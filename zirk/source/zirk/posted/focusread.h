// The focus of a posted view read on the page that holds it: the item the
// index path names, its value, the branch context the result carries to
// the chosen branch and the list selection posted for it.
//
//   p2 = "0_3_1"   page 0, item 3, row 1 (an item's number, then for each
//                  level its row index and its child's number; a search-form
//                  field takes no row index)
//   l0_3_1 = "~2;0/JUX.1.1.1.127"   the focus list's selection
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

class Item;
class Page;
struct ItemPreparation;
struct PostedFieldList;
struct ViewProcessContext;
struct ViewResult;

// The `position`-th shown, active item of `page` (from 0) and its value for
// the context's object; `item` null (and S_OK) when the page has fewer. The
// preparation's or the load's failure.
[[nodiscard]] HRESULT LoadFocusItem(Page& page, ViewProcessContext& context, std::uint32_t position,
                                    const ItemPreparation& preparation, Item*& item,
                                    JuxLib::CJuxValue& value);

// Walks the result's index path from `page` down to its item, loading each
// item's value on the way: a list's row the path names becomes the object
// the next item shows. `item` is the last item found, `value` its value and
// `object` the object it shows (the context's object at the top). A path
// past the rows or the items stops at the last item found.
[[nodiscard]] HRESULT LocateItemByIndexPath(Page& page, ViewProcessContext& context,
                                            const ViewResult& result,
                                            const ItemPreparation& preparation, Item*& item,
                                            JuxLib::CJuxValue& value, JuxLib::CJuxValue& object);

// Fills the focus fields of `result` from its index path on `page`: the UI
// path of each item on it (`branch_attributes`), the last item's identifier
// path (`branch_field`), the branch value when the command gave none (the
// focused row of `focus_value`, or all of it), and the selection posted as
// "l" followed by `focus_text` read against the rows of `focus_value`
// (`selected_indices`, `selected_objects`, `selected_column`; a column
// given by address becomes `view`). E_POINTER without a request.
[[nodiscard]] HRESULT ReadFocusPath(Page& page, ViewProcessContext& context, ViewResult& result,
                                    std::string_view focus_text,
                                    const JuxLib::CJuxValue& focus_value,
                                    const ItemPreparation& preparation);

// The focus of the posted page: outside row mode the item the path's first
// entry names (`view` its attribute definition); in row mode the item at
// the path's end (`object` the object it shows), or, for an in-place row
// selection ("INPLACEDATA|a|b|1"), the first object `selections` (the "l"
// fields) posts; then ReadFocusPath; then the limit of selected rows
// (posted/selectionlimit.h) unless the values are dropped.
[[nodiscard]] HRESULT ReadFocus(Page& page, ViewProcessContext& context, ViewResult& result,
                                std::string_view focus_text, const ItemPreparation& preparation,
                                bool ignore_values, PostedFieldList* selections);
