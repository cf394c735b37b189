#include "forms/listoutput/listoutput.h"
#include "h/flagsrecord.h"
#include "h/iconaddress.h"
#include "h/juxrefs.h"
#include "h/objectbooleanmethods.h"
#include "juxlib/action.h"
#include "juxlib/juxtoolsclasses.h"
#include "language/texts/attributevalue.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/setup/entryvaluescope.h"
#include "viewtree/templatebranch.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/tree/templatebranchwriter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// A content list shows at most four card entries with a value.
constexpr int kContentCardEntries = 4;

bool IsKind(const ListOutput& output, const char* kind) {
  return output.display_kind.View() == kind;
}

// A card, thumbnail, content or pages view leads its rows with cards.
bool HasCardLeader(const ListOutput& output) {
  return IsKind(output, "pg") || IsKind(output, "co") || IsKind(output, "tn");
}

const CJuxValue& CellValue(const ValueListContext& list, std::uint32_t column, std::uint32_t row) {
  static const CJuxValue kUnset;
  return column < list.column_values.size() ? list.column_values[column][row] : kUnset;
}

// The position of the column's card name in the card names, appended (with
// a blank identifier) when new; -1 when the entry carries no name.
std::int32_t CardNameIndex(ValueListContext& list, const ListOutput& output,
                           const ListColumnOutput& column) {
  if (!IsKind(output, "cv") && !column.caption_groups) return -1;
  if (column.card_name.IsEmpty()) return -1;
  for (std::uint32_t i = 0; i < list.card_names.GetCount(); ++i) {
    if (CJuxString::GetChars(list.card_names[i]) == column.card_name.View()) {
      return static_cast<std::int32_t>(i);
    }
  }
  const auto index = static_cast<std::int32_t>(list.card_names.GetCount());
  DropResult("card names: append",
             list.card_names.Append(CJuxString::FromAnsiStr(column.card_name)));
  DropResult("card idents: append", list.card_idents.Append(CJuxValue()));
  return index;
}

// The column's head branches around the cell's value, in the scope of the
// column (of the list item in a list with a display kind code, where they
// are ended before the value). Past the first column, and in the first
// where rows carry the full key or hold aggregates, the default branch is
// held back and wraps the value.
HRESULT WriteCellBranchesAndValue(ValueListContext& list, const ListOutput& output,
                                  ViewProcessContext& context, std::uint32_t column_index,
                                  const CJuxValue& cell, AnsiStr& text) {
  ColumnItem& column = *output.columns[column_index].item;
  const bool cards = !output.display_kind.IsEmpty() && list.item != nullptr;
  Item& scope = cards ? *list.item : column;
  const TemplateBranchWalk walk{.defer_default = column_index != 0 ||
                                                 UsesFullRowKey(list, output, false) ||
                                                 output.aggregate_attribute};
  HRESULT hr = scope.WriteTemplateBranches(context, column.application_branches, walk);
  if (cards && SUCCEEDED(hr)) hr = scope.DetachControl(&context);
  if (SUCCEEDED(hr)) hr = WriteCellValue(list, column, context, cell, text);
  // A branch left open is ended also after a failure: the scope would
  // refuse the next cell's.
  const HRESULT ended = scope.DetachControl(&context);
  return FAILED(hr) ? hr : ended;
}

// One cell: a DataEntry with the text of the value the column item makes,
// with the column's position on the index path.
HRESULT WriteCell(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                  std::uint32_t column_index, const CJuxValue& cell, std::int32_t ident,
                  bool group_start) {
  const std::uint32_t depth = context.index_count;
  const ListColumnOutput& column = output.columns[column_index];
  HRESULT hr = PushPathIndex(context, depth, column_index, column.item);
  if (SUCCEEDED(hr)) {
    const AnsiStr state =
        column.item != nullptr ? EvaluateCellState(context, *column.item, cell) : AnsiStr();
    hr = list.writer->BeginDataEntry(ident, state.GetChars(), group_start ? 1 : 0);
  }
  AnsiStr text;
  if (SUCCEEDED(hr) && column.item != nullptr) {
    hr = WriteCellBranchesAndValue(list, output, context, column_index, cell, text);
  }
  if (SUCCEEDED(hr)) hr = list.writer->EndDataEntry(text.GetChars());
  context.index_count = depth;
  return hr;
}

// The card entries of a row, from its card page: an entry without a value
// is left out except in a "cv" or "co" list, a content list stops after
// four entries with values.
HRESULT WriteCardEntries(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                         std::uint32_t row) {
  HRESULT hr = S_OK;
  int with_values = 0;
  const bool content = IsKind(output, "co");
  for (const std::uint32_t entry : output.card_pages[row].entries) {
    if (FAILED(hr) || (content && with_values == kContentCardEntries)) break;
    if (entry >= output.columns.size()) continue;
    const CJuxValue& cell = CellValue(list, entry, row);
    const bool has_value = cell.GetValueCount() > 0;
    if (!has_value && !IsKind(output, "cv") && !content) continue;
    if (has_value && output.columns[entry].shown) ++with_values;
    const std::int32_t ident = CardNameIndex(list, output, output.columns[entry]);
    hr = WriteCell(list, output, context, entry, cell, ident, false);
  }
  return hr;
}

// With `collect`, the row's direct value of each column that aggregates
// joins the values of the group's aggregation line.
void CollectAggregateValues(ValueListContext& list, const ListOutput& output, std::uint32_t row) {
  for (std::uint32_t c = 0; c < output.columns.size() && c < ValueListContext::kMaxColumns; ++c) {
    if (output.columns[c].aggregation == nullptr) continue;
    DropResult("aggregate values: append",
               list.aggregate_values[c].Append(DirectValue(list, c, row)));
  }
}

// A row's default branch: the first shown branch of `branches` with the
// default flag.
const TemplateBranch* FindRowBranch(const WytGuiBase::LinkedList<TemplateBranch*>& branches) {
  const auto* node = branches.GetHead();
  for (std::uint32_t n = branches.GetCount(); n > 0; --n, node = node->next) {
    const TemplateBranch& branch = *node->element;
    if (branch.shown && (branch.text.flags & TemplateText::kDefaultFlag) != 0) return &branch;
  }
  return nullptr;
}

// The list item's default branch for the row, written in the list
// control's scope and ended at once; nothing without one.
HRESULT WriteRowBranch(Item& item, ViewProcessContext& context) {
  const TemplateBranch* branch = FindRowBranch(item.application_branches);
  if (branch == nullptr) return S_OK;
  const HRESULT written = WriteTemplateBranch(item, context, branch->text, branch->name.GetChars(),
                                              BranchArguments{}, "", true, false);
  if (FAILED(written)) return written;
  return item.DetachControl(&context);
}

// The list item's entry branches in a row's data leader (default branches
// left out), the one a walk left open ended.
HRESULT WriteLeaderBranches(Item& item, ViewProcessContext& context) {
  constexpr TemplateBranchWalk kEntryBranches{.skip_default = true};
  const HRESULT written =
      item.WriteTemplateBranches(context, item.application_branches, kEntryBranches);
  if (FAILED(written)) return written;
  return item.DetachControl(&context);
}

// What a row's start and leader say of it besides its cells.
struct RowMarks {
  // A row of values shown by its entries: it has a data leader.
  bool value_row = false;
  // 1 for a value row of display line items with a line item holding a
  // value.
  std::uint64_t flag = 0;
  // The row's entries may be changed.
  bool editable = false;
  // The first column offers the row's default branch: the row shows no
  // icon of its own.
  bool branch = false;
  AnsiStr key;
};

// A value row of a list of display line items is flagged when one of its
// line items (kind bit 1, no continuation of its own) finds a value in it.
bool HasLineItemValue(const Item& item, const ViewProcessContext& context, const CJuxValue& row) {
  constexpr std::int32_t kLineItemKind = 0x2;
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    const Item& sub_item = *node->element;
    if ((sub_item.item_mode & kLineItemKind) == 0 || sub_item.stored_continuation) continue;
    CJuxValue found;
    if (LoadValueAtPath(sub_item.attribute_path, context.transaction, row, found) == S_OK &&
        !JuxLib::IsEmptyValue(found)) {
      return true;
    }
  }
  return false;
}

// The row's key: its flags (the settings' options, the user's right to
// read it, the object's encryption, ...) in the flags part, and the full
// key or the short flags text by UsesFullRowKey.
AnsiStr RowKey(ValueListContext& list, const ListOutput& output, ViewProcessContext& context,
               const CJuxValue& value) {
  const bool object_row = value.GetTag() == JuxLib::JuxTag::kObject;
  const auto object = JuxLib::CJuxObject::FromValue(value);
  const bool access = output.row_flags_setting && object_row &&
                      object.CheckAccess(context.transaction, *JuxRef_AccessRead()).ToBoolean();
  const bool encrypted = object_row && QueryObjectBooleanMethods(context.transaction, object);
  const bool row_key_flag =
      output.option5 && !UsesFullRowKey(list, output, IsPageOrControlIdPrefixed(context));
  FlagsRecord flags;
  flags.SetFlags(output.option4 ? 1 : 0,
                 {output.option10, output.option6, row_key_flag, access, false, output.default_on,
                  encrypted, output.mandatory_setting, false, false});
  list.key_parts.flags = flags.flags_number_text;
  if (UsesFullRowKey(list, output, false)) return JoinKeyParts(list.key_parts);
  flags.flag_character = list.key_parts.edit_mark;
  flags.text = list.key_parts.selection;
  flags.ComposeText();
  return flags.composed_text;
}

RowMarks MarkRow(ValueListContext& list, const ListOutput& output, ViewProcessContext& context,
                 std::uint32_t row, const CJuxValue& value) {
  RowMarks marks;
  const Item* item = list.item;
  if (value.GetTag() == JuxLib::JuxTag::kObject) {
    list.key_parts.selection =
        CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(value).GetIdentification());
    list.key_parts.context_field2 = AnsiStr(std::to_string(row).c_str());
    list.key_parts.second_object = GetRowText(output, context, value);
  } else if (output.shown_by_entries) {
    marks.value_row = true;
    if (item != nullptr && (item->item_mode & Item::kDisplayLineItems) != 0 && item->complex &&
        HasLineItemValue(*item, context, value)) {
      marks.flag = 1;
    }
  }
  if (!JuxLib::HasValue(value)) return marks;
  marks.key = RowKey(list, output, context, value);
  const ColumnItem* first = output.columns.empty() ? nullptr : output.columns[0].item;
  marks.branch = UsesFullRowKey(list, output, false) && output.display_kind.IsEmpty() &&
                 first != nullptr && FindRowBranch(first->application_branches) != nullptr;
  return marks;
}

// A row's data leader: for a value row, for the list item's entry branches
// (under entry branch mode 1 only while none is the row's branch), and for
// the cards of a card, thumbnail, content or pages view.
bool WritesLeader(const ListOutput& output, const Item* item, const RowMarks& marks,
                  bool has_card) {
  if (marks.value_row || (has_card && HasCardLeader(output))) return true;
  if (item == nullptr || item->application_branches.GetCount() == 0) return false;
  return output.entry_branch_mode != 1 || FindRowBranch(item->application_branches) == nullptr;
}

HRESULT WriteLeader(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                    std::uint32_t position, std::uint32_t row, const RowMarks& marks,
                    bool card_leader) {
  HRESULT hr = list.writer->BeginDataLeader(marks.flag, static_cast<std::int32_t>(position + 1),
                                            marks.editable ? 1 : 0);
  if (SUCCEEDED(hr) && list.item != nullptr) hr = WriteLeaderBranches(*list.item, context);
  if (SUCCEEDED(hr) && card_leader) hr = WriteCardEntries(list, output, context, row);
  if (SUCCEEDED(hr)) hr = list.writer->EndDataLeader();
  return hr;
}

// Whether the row's entries may be changed: its entry scope allows it and
// the settings do not keep every row read-only (option 29).
bool RowEditable(ValueListContext& list, const ListOutput& output, ViewProcessContext& context,
                 const CJuxValue& value, EntryValueScope& scope) {
  if (list.item == nullptr) return false;
  JuxLib::CJuxObject definition = list.item->definition;
  PrepareEntryValueScope(scope, context, *list.item, value, definition, false);
  return scope.changeable && !output.option29;
}

// The row at display position `position`: ListData with its source row,
// key and card number, the row's branch, its data leader, a cell per
// column.
HRESULT WriteData(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                  std::uint32_t position, bool collect) {
  const std::uint32_t row = SourceRow(list, position);
  const std::uint32_t depth = context.index_count;
  HRESULT hr = PushPathIndex(context, depth, row, list.item);
  if (FAILED(hr)) return hr;
  const CJuxValue& value = list.objects[row];
  const bool object_row = value.GetTag() == JuxLib::JuxTag::kObject;
  const bool has_card = output.HasCards() && row < output.card_pages.size() &&
                        !output.card_pages[row].entries.empty();
  RowMarks marks = MarkRow(list, output, context, row, value);
  EntryValueScope entry_scope;
  marks.editable = RowEditable(list, output, context, value, entry_scope);
  const std::int32_t card = has_card ? output.card_pages[row].number : 0;
  // A row that offers the first column's default branch shows no icon.
  const bool with_icon = list.show_icon && object_row && !marks.branch;
  const AnsiStr icon = with_icon ? GetIconAddress(value, context.transaction) : AnsiStr();
  hr = list.writer->BeginListData(static_cast<std::int32_t>(row), &value, marks.key.GetChars(),
                                  icon.IsEmpty() ? nullptr : icon.GetChars(), card, nullptr,
                                  &context.object);
  if (SUCCEEDED(hr) && list.item != nullptr) hr = WriteRowBranch(*list.item, context);
  const bool card_leader = has_card && HasCardLeader(output);
  if (SUCCEEDED(hr) && WritesLeader(output, list.item, marks, has_card)) {
    hr = WriteLeader(list, output, context, position, row, marks, card_leader);
  }
  if (SUCCEEDED(hr) && has_card && !card_leader) {
    hr = WriteCardEntries(list, output, context, row);
  } else if (SUCCEEDED(hr) && !has_card) {
    for (std::uint32_t i = 0; i < output.columns.size() && SUCCEEDED(hr); ++i) {
      if (!output.columns[i].shown) continue;
      hr = WriteCell(list, output, context, i, CellValue(list, i, row), -1, false);
    }
    if (collect && SUCCEEDED(hr)) CollectAggregateValues(list, output, row);
  }
  if (SUCCEEDED(hr)) hr = list.writer->EndListData();
  DropResult("written rows: append", list.written_values.Append(value));
  context.index_count = depth;
  return hr;
}

// The aggregation line ends the rows of a whole list with columns.
bool WritesAggregationLine(const ListOutput& output, const ViewProcessContext& context) {
  return !output.columns.empty() && output.display_kind.IsEmpty() &&
         !IsPageOrControlIdPrefixed(context);
}

// The aggregation line below the rows: over every written row's direct
// values, or within a group over those its rows collected, which are
// emptied.
HRESULT WriteAggregationLine(ValueListContext& list, const ListOutput& output,
                             ViewProcessContext& context, bool within_group) {
  const bool any = std::any_of(output.columns.begin(), output.columns.end(),
                               [](const ListColumnOutput& c) { return c.aggregation != nullptr; });
  if (!any) return S_OK;
  if (!within_group && list.row_count != 0) CopyDirectValues(list, output);
  const HRESULT hr = WriteAggregationLines(
      list, output, context, within_group ? list.aggregate_values : list.direct_value_copies);
  const std::size_t columns =
      std::min<std::size_t>(output.columns.size(), ValueListContext::kMaxColumns);
  for (std::size_t c = 0; c < columns; ++c) list.aggregate_values[c] = JuxLib::CJuxValueArray();
  return hr;
}

}  // namespace

HRESULT WriteCellValue(ValueListContext& list, ColumnItem& column, ViewProcessContext& context,
                       const CJuxValue& cell, AnsiStr& text) {
  if (FAILED(cell.GetResult())) return S_OK;
  // A text is the cell's own text; any other value is written by the
  // column item's control inside the cell.
  const bool text_cell = cell.Scalar().GetTag() == JuxLib::JuxTag::kString;
  const std::int32_t mode =
      std::exchange(column.value_mode, text_cell ? Item::kTextValue : column.value_mode);
  const HRESULT hr =
      column.WriteValue(context, static_cast<std::int32_t>(list.level + 1), cell, 0, &text);
  column.value_mode = mode;
  return hr;
}

bool UsesFullRowKey(const ValueListContext& list, const ListOutput& output, bool flag) {
  if (output.base_entry || !output.list_setting) return true;
  if (!list.selectable && !flag) return true;
  return JoinKeyParts(list.key_parts).View().find_first_not_of(';') == std::string_view::npos;
}

AnsiStr GetClassFlagsText(const ViewProcessContext& context, const CJuxValue& object) {
  return AnsiStr(std::to_string(JuxTools::GetClassFlags(context.transaction, object)).c_str());
}

AnsiStr GetRowText(const ListOutput& output, ViewProcessContext& context, const CJuxValue& row) {
  if (!output.row_flags_setting || row.GetTag() != JuxLib::JuxTag::kObject) return AnsiStr();
  const auto object = JuxLib::CJuxObject::FromValue(row);
  // Asked per row: a model without the action must not raise and drop its
  // error once for every object listed.
  if (!object.CheckAccess(context.transaction, *JuxRef_AccessRead()).ToBoolean() ||
      !JuxLib::HasImplementation(object, context.transaction, JuxId_ShowsClassFlags)) {
    return AnsiStr();
  }
  CJuxValue shows;
  const JuxLib::CJuxResult asked =
      ObjectCallAction_ShowsClassFlags(object, context.transaction, shows);
  if (FAILED(asked.GetStatus())) return AnsiStr();
  const CJuxValue& answer = shows.Scalar();
  const bool flagged = answer.GetTag() == JuxLib::JuxTag::kBoolean   ? answer.ToBoolean()
                       : answer.GetTag() == JuxLib::JuxTag::kInteger ? answer.ToInteger() != 0
                                                                     : false;
  return flagged ? GetClassFlagsText(context, row) : AnsiStr();
}

HRESULT WriteListValues(ValueListContext& list, ListOutput& output, ViewProcessContext& context,
                        std::int64_t from, std::int64_t till, bool within_group) {
  if (till < from) return S_OK;
  const bool aggregate = WritesAggregationLine(output, context);
  const bool collect = within_group && aggregate;
  HRESULT hr = within_group ? S_OK : list.writer->BeginListBody();
  for (std::int64_t position = from; position <= till && SUCCEEDED(hr); ++position) {
    hr = WriteData(list, output, context, static_cast<std::uint32_t>(position), collect);
  }
  if (aggregate && SUCCEEDED(hr)) hr = WriteAggregationLine(list, output, context, within_group);
  if (!within_group && SUCCEEDED(hr)) hr = list.writer->EndListBody();
  return hr;
}
