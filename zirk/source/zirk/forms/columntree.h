// The column trees of a list item: a root (an aggregate of
// JuxRef_DisplayView naming the item's attribute definition) whose node list
// (JuxRef_viewcolumns) receives one node (an aggregate of
// JuxRef_ColumnSetting) per column child the item trees build. A node holds
// the column's path (JuxRef_columnpath) and its caption in the user's
// language (JuxRef_fieldlabel, the text the column writers read).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class ColumnItem;
class Item;

// The item modes of the columns of a cell's "detail" and "simple" layouts.
inline constexpr std::int32_t kDetailColumnMode = 2;
inline constexpr std::int32_t kSimpleColumnMode = 4;

// A new column item of `mode` at the end of `parent`'s children, `parent`
// its parent; null, and nothing appended, out of memory.
ColumnItem* AppendColumnItem(Item& parent, std::int32_t mode);

// `node` := a node for the column of `attribute` captioned `caption`. S_OK,
// or the failure of setting an attribute (E_OUTOFMEMORY among them), which
// leaves `node` blank.
[[nodiscard]] HRESULT CreateTreeNodeAggregate(const JuxLib::CJuxValue& attribute,
                                              const WytGuiBase::AnsiStr& caption,
                                              JuxLib::CJuxAggregate& node);

// Appends `node` to the item's first (`second` false) or second column
// tree, making the root when the item has none. S_OK or the failure of
// storing the list.
[[nodiscard]] HRESULT AppendTreeNode(Item& item, const JuxLib::CJuxAggregate& node, bool second);
