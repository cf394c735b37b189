// A list's posted selection ("l" fields, posted/selectiontext.h) applied:
// either to the rows themselves, through the boolean attribute that marks a
// selected row, or to the list's view variables, named by the item's
// identifier path and a suffix (a page read for its selections only:
// `Page::ReadSelections`, viewtree/tree/page.h):
//
//   <field>_selection        the selected objects (removed when none)
//   <field>_selectioncolumn  the selected column's text (removed when none)
//   <field>_selectionforce   true for a forced ("~") selection, else removed
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string_view>

struct ViewProcessContext;

// Applies `text` to the list whose rows are `rows`. With a
// `selection_attribute`, each row aggregate of `rows` is marked selected
// exactly when its index was posted, and `changed` is set when a mark changed; nothing
// is done then while the open zoom level is still on its way down (rows
// above the zoomed one). Without one, the view variables of `field` are
// written (request and scope dictionaries). `keyed` lists post key texts.
// The first failing write.
[[nodiscard]] HRESULT ReadListSelection(ViewProcessContext& context, std::string_view text,
                                        JuxLib::CJuxValueArray& rows, std::string_view field,
                                        const JuxLib::CJuxObject& selection_attribute, bool keyed,
                                        bool& changed);
