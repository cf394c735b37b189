// The columns of a list item from the nested layouts of its cell: each
// cell of the "detail" (or "simple") layout becomes a ColumnItem child of
// the item, and, for a visible attribute, a node of the item's first (or
// second) column tree and a column set up from the cell. A nested layout's
// filter goes to its tree's root. The cell a layout page form holds for an
// attribute places that attribute (PlaceTargetedCell).
//
// A child or node that cannot be made is E_OUTOFMEMORY; no null child is
// appended.
//
//   HRESULT hr = AddDetailLayoutColumns(setup, item, form);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"
#include "wytxml/xmlnode.h"

class Item;

// Columns from the item's "detail" layout into the first tree. S_OK without
// one, or the first failure of a column's set-up.
[[nodiscard]] HRESULT AddDetailLayoutColumns(ViewSetup& setup, Item& item,
                                             const JuxLib::CJuxObject& form);

// Columns from the item's "simple" layout into the second tree when
// `second_tree`, else the first; each column's attribute joins
// `layout_columns`.
[[nodiscard]] HRESULT AddSimpleLayoutColumns(ViewSetup& setup, Item& item,
                                             const JuxLib::CJuxObject& form,
                                             JuxLib::CJuxValueArray& layout_columns,
                                             bool second_tree);

// Places `attribute` (at the end of `path`) into `item` through the form
// `layout_page`: the cell of its layout whose target is the attribute's
// reference (only its behaviour lists), else the first entry of its entry
// list naming the attribute. `placed` tells whether one was found; S_OK
// without one.
[[nodiscard]] HRESULT PlaceTargetedCell(ViewSetup& setup, Item& item,
                                        const JuxLib::CJuxObject& attribute,
                                        const JuxLib::CJuxValueArray& path,
                                        const JuxLib::CJuxObject& layout_page, bool& placed);

// Sets `item` up from the cell of `attribute` alone (at the end of `path`).
// The set-up's result.
[[nodiscard]] HRESULT PlaceAttributeCell(ViewSetup& setup, Item& item,
                                         const JuxLib::CJuxObject& attribute,
                                         const JuxLib::CJuxValueArray& path);

// The cells of a layout grid as column items of `parent`, in placement
// order: labels on top or below split from their fields and the deferred
// halves placed in the row they start in. The first failure.
[[nodiscard]] HRESULT PlaceLayoutColumns(ViewSetup& setup, Item& parent,
                                         const WytOssXml::CXmlNode& layout);
