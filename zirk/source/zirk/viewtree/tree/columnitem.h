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

  // ---- The column as its column setting (a column, JUX.1.1.1.641) shows
  // it (lists/columns/columnitems.cpp). Its own sort: the direction (0
  // none, 1 ascending, 2 descending), the group value (0 none) and the
  // position among the sorted columns (-1 none).
  std::int32_t sort_direction = 0;
  std::int32_t sort_number = 0;
  std::int32_t sort_position = -1;
  // Bit 1 offered as a column, bit 2 offered in the alternative set.
  static constexpr std::uint32_t kOfferedColumn = 1;
  static constexpr std::uint32_t kAlternativeColumn = 2;
  std::uint32_t column_flags = kOfferedColumn;
  // The setting's caption, and the width: the definition's default width
  // text, its width kind (380 characters, 381 a tenth of them counted as
  // 7) and value, and the width text written ("7em", empty for none).
  WytGuiBase::AnsiStr setting_caption;
  WytGuiBase::AnsiStr default_width;
  std::int32_t width_kind = 0;
  std::int64_t width_value = 0;
  WytGuiBase::AnsiStr width;
  // The column is a plain column, a search result's fuzzy column, and its
  // setting's boolean column flag (JUX.1.1.1.12951).
  bool plain_column = true;
  bool fuzzy = false;
  bool fixed = false;

  // The objects the column is registered for are kept in the list item's
  // registry; `no_registration` keeps it out.
  bool has_objects = false;
  bool no_registration = false;
  // Puts the column first among the column items of each object of
  // `objects` in `registry` (an object new to it is added at its end).
  // (lists/columns/columnitems.cpp)
  void RegisterColumnObjects(const JuxLib::CJuxValueArray& objects,
                             std::vector<Item::ColumnObjects>& registry);

  // The width text from `width` (blank: the default width text, else the
  // definition's width value, a kind-381 value times 70 / 100): a positive
  // integer gives its digits and "em", anything else no width text.
  void SetWidth(const JuxLib::CJuxValue& given);
  // Takes the column's path, caption, width, sort and flags.
  [[nodiscard]] HRESULT InitFromColumn(const JuxLib::CJuxValueArray& path,
                                       const WytGuiBase::AnsiStr& caption,
                                       const JuxLib::CJuxValue& given_width, std::int32_t direction,
                                       std::int32_t number, std::int32_t position, bool is_fixed,
                                       bool plain, bool is_fuzzy);
};
