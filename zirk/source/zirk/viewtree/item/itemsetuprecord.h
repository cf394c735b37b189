// ItemSetup: the layout of one cell of a form layout document, as the form
// layout reader (forms/layout/cellreader.h) reads it and the page builders
// hand it on. A default-constructed record is the cleared one: no target,
// left label, visible, nothing read. The record owns its values, lists,
// texts and nodes; a copy links them. The language objects the label texts
// name are looked up through the view set-up record (ViewSetup::languages).
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"
#include "wytxml/xmlnode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The behaviour lists of a cell, in the order of the layout's element names.
enum class ItemBehavior : std::uint8_t {
  kVisible,
  kChangeable,
  kMustBeDefined,
  kValidate,
  kChange,
  kSearchChange,
  kAccessSet,
  kAccessSetLine,
  kWeight,
  kControlStyle,
  kControlOptions,
};
inline constexpr std::size_t kItemBehaviorCount = 11;
// The element name of each behaviour ("mustbedef" for kMustBeDefined).
inline constexpr std::array<std::string_view, kItemBehaviorCount> kItemBehaviorNames = {
    "visible", "changeable", "mustbedef", "validate",     "change",        "searchchange",
    "accset",  "accsetline", "weight",    "controlstyle", "controloptions"};

// A cell's or a label's "style": shown unless "visible" is another text than
// "true"; the font and alignment texts are null when absent.
struct ItemStyle {
  bool visible = true;
  WytGuiBase::AnsiStr font_family;
  WytGuiBase::AnsiStr font_color;
  WytGuiBase::AnsiStr font_size;
  WytGuiBase::AnsiStr v_align;
  WytGuiBase::AnsiStr h_align;
};

struct ItemSetup {
  static constexpr std::int32_t kLabelOnly = -1;
  static constexpr std::int32_t kLabelLeft = 1;
  static constexpr std::int32_t kLabelRight = 2;
  static constexpr std::int32_t kLabelTop = 3;
  static constexpr std::int32_t kLabelBottom = 4;

  bool from_layout = false;
  // Exactly when no "target" was read: with from_layout, a label or
  // decoration cell.
  bool no_target = true;
  // Cleared by the page builders for an attribute that must stay read-only.
  bool may_change = true;
  JuxLib::CJuxValue attribute_definition;
  bool is_field = false;
  JuxLib::CJuxValue control;
  WytGuiBase::AnsiStr control_argument;
  // Multilingual entries (aggregates of JuxRef_LanguageString).
  JuxLib::CJuxValueArray label_text;
  ItemStyle label_style;
  std::int32_t label_position = kLabelLeft;
  std::uint32_t label_row_span = 0;
  std::uint32_t label_col_span = 0;
  ItemStyle style;
  // Each list: one string per line of the element's text, a blank value
  // for an empty line; the source of an expression taking the model's place.
  std::array<JuxLib::CJuxValueArray, kItemBehaviorCount> behavior;
  JuxLib::CJuxValue filter;
  JuxLib::CJuxValueArray aggregation;
  // The nested layouts, held unread.
  WytOssXml::CXmlNode detail;
  WytOssXml::CXmlNode simple;
  JuxLib::CJuxValueArray field_get;
  JuxLib::CJuxValueArray field_set;
  JuxLib::CJuxValueArray branch_apps;
  std::uint32_t row_span = 0;
  std::uint32_t col_span = 0;
  WytGuiBase::AnsiStr width;
  WytGuiBase::AnsiStr height;
  // Enumerations; blank when the text was none of the layout's words.
  JuxLib::CJuxValue sort;
  JuxLib::CJuxValue group;
  std::uint32_t index = 0;
  bool fixed = false;

  const JuxLib::CJuxValueArray& Behavior(ItemBehavior which) const {
    return behavior[static_cast<std::size_t>(which)];
  }
};

// The initial values (ItemSetup{}); releases what the record held.
inline void ClearItemSetup(ItemSetup& setup) { setup = ItemSetup{}; }
// The same: the record's values, lists, texts and nodes are released.
inline void FreeItemSetup(ItemSetup& setup) { ClearItemSetup(setup); }
