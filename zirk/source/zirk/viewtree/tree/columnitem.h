// ColumnItem: an item that stands for one column of a list, with the
// column's reference text and caption path built from its attribute path.
#pragma once

#include "viewtree/item/item.h"

class ColumnItem : public Item {
 public:
  // (viewtree/tree/columnitem.cpp)
  explicit ColumnItem(std::int32_t item_mode);
  ~ColumnItem() override;

  // Item::Setup, then the column texts. (viewtree/item/itemsetup.cpp)
  [[nodiscard]] HRESULT Setup(const ItemSetupArguments& arguments) override;
  // Item::PrepareItem, then the complex mark is cleared unless the column
  // definition keeps it. (viewtree/tree/columnitem.cpp)
  [[nodiscard]] virtual HRESULT Prepare(ViewProcessContext& context, bool force);

  WytGuiBase::AnsiStr block;
  // The simple references of the attribute path, joined with ",".
  WytGuiBase::AnsiStr column_reference;
  // "[name]" per path element, only for paths of more than one element.
  WytGuiBase::AnsiStr caption_path;
  std::uint32_t word = 0;
  // Taken from the item's name when empty after set-up.
  WytGuiBase::AnsiStr third_text;
  JuxLib::CJuxValue first_value;
  JuxLib::CJuxValue second_value_column;
  // Set when an attribute of the path is multiple-valued.
  bool multiple_path = false;
  // The column definition keeps the complex mark.
  bool keeps_complex = false;
  // The column keeps the value behind each shown cell (a list's direct
  // values), loaded with the rows that sort and filter.
  bool keeps_direct_value = false;
  // An aggregate type's sort order for a column it sorts by
  // (forms/attributeitem.h); blank for others.
  JuxLib::CJuxValue sort_value;

  // ---- What a cell of the column shows (lists/context/listcells.cpp)
  // 1 the row's name or reference, 2 its address, 3 its class; any other
  // kind the column's attribute. The sub-kind refines it.
  std::int32_t column_kind = 0;
  std::int32_t column_subkind = 0;
};
