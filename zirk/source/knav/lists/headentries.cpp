// The head entry of one column: its HeadEntry with the column definition's
// filter settings, the sort commands of a sortable head and, when asked,
// the column commands in an AfterBranch.
#include "h/columngroupmodes.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "lists/addcolumnscript.h"
#include "lists/sorttexts.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"

#include <algorithm>
#include <string>
#include <string_view>

using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;
using JuxLib::CJuxObjectCache;
using JuxLib::CJuxString;
using JuxLib::CJuxStringCache;
using JuxLib::CJuxValue;
using ListWriterArguments::Text;

namespace {

// Sort commands need this bit set and the next one clear; the second bit wins when both are set.
constexpr std::uint64_t kFlagSortableHead = 1ull << 19;
constexpr std::uint64_t kFlagNoHeadSort = 1ull << 55;
constexpr char kCardView[] = "cv";

// A kernel string value of `text`; blank when empty.
CJuxValue HeadText(std::string_view text) {
  // A view need not end in a null character, which FromCStr relies on, so the text is copied into
  // a string first.
  return CJuxString::FromCStr(std::string(text).c_str());
}

// A branch inside the head entry: no first text unless given, mode "c"
// unless a script takes its place.
struct HeadBranch {
  // The branches below are filled by position, so the order of these fields matters: a new field
  // in the middle would shift the values of the existing initialisers.
  CJuxValue name;
  std::string verb;
  const CJuxObjectCache* command = nullptr;  // none: no command address
  CJuxValue first;
  std::string second;
  std::string mode = "c";
};

// Opens and closes the branch in one step, so nothing can be nested in it. When opening fails,
// nothing is closed and that failure is returned.
HRESULT OfferHeadBranch(UICtx& context, const HeadBranch& branch) {
  const CJuxValue address = branch.command != nullptr ? branch.command->GetAddress() : CJuxValue();
  const HRESULT hr =
      context.AddBranch(branch.name, HeadText(branch.verb), address, branch.first,
                        HeadText(branch.second), CJuxValue(), branch.mode.c_str(), 0);
  return SUCCEEDED(hr) ? context.CloseBranch() : hr;
}

std::string StoredText(CJuxStringCache* text) { return text->GetChars(); }

// The long text of `group_mode` among the column's group modes; empty for
// 0 or a mode the column does not offer.
std::string GroupModeText(const CJuxValue& attribute, std::int32_t group_mode) {
  if (group_mode == 0) return {};
  JuxLib::CJuxValueArray numbers;
  JuxLib::CJuxValueArray texts;
  ListGroupModes(JuxLib::CJuxObject::FromValue(attribute), numbers, texts, false);
  // Numbers and texts are parallel lists: the text at position i belongs to the mode number at
  // position i.
  for (std::uint32_t i = 0; i < numbers.GetCount(); ++i) {
    if (numbers[i].ToInteger() == group_mode) return CJuxString::ToString(texts[i]);
  }
  return {};
}

}  // namespace

// Collects a column's filter text, its condition and whether it is changeable. An index outside
// the column list gives empty texts and the caller's own `changeable`.
CXMLListView::ColumnDefinition CXMLListView::ReadColumnDefinition(std::int32_t column_index,
                                                                  bool changeable) {
  ColumnDefinition definition{{}, {}, changeable};
  if (column_index < 0 || static_cast<std::uint32_t>(column_index) >= column_list.GetCount()) {
    return definition;
  }
  const auto column = JuxLib::CJuxAggregate::FromValue(column_list[column_index]);
  definition.filter_keyword = CJuxString::ToString(AggregateGetString_criteriontext(column));
  definition.filter_condition = CJuxString::ToString(AggregateGetString_criterioncondition(column));
  const JuxLib::CJuxBoolean plain = AggregateGetBoolean_fieldplain(column);
  // The column's setting replaces the caller's value only when it is present: a caller's true with
  // a stored false gives false, while a column without the setting keeps true.
  if (JuxLib::HasValue(plain)) definition.changeable = plain.ToBoolean();
  return definition;
}

// Splits the column key into the attribute definitions of its path and asks the column's
// definition whether it takes a filter condition.
bool CXMLListView::HasFilterCondition(const CJuxValue& attribute, std::string_view column_key) {
  GetContextNumber();
  JuxLib::CJuxValueArray path;
  // Running while start equals the size keeps the empty piece after a trailing comma: "a,b" gives
  // "a" and "b", and "a," gives "a" and "". An empty key gives an empty path.
  for (std::size_t start = 0; !column_key.empty() && start <= column_key.size();) {
    // Without a further comma, find answers npos; the minimum turns that into the end of the key,
    // so the last piece is cut correctly and the next start ends the loop.
    const std::size_t comma = std::min(column_key.find(',', start), column_key.size());
    const std::string piece(column_key.substr(start, comma - start));
    // A piece that names no definition stands in the list as an empty entry.
    if (FAILED(path.Append(JuxLib::CJuxRuntime::GetAttributeDefinition(piece.c_str(), true)))) {
      return false;
    }
    start = comma + 1;
  }
  const auto definition = JuxLib::CJuxObject::FromValue(attribute);
  // A definition that does not implement the action means no condition, and the action is not
  // called on it.
  if (!JuxLib::HasImplementation(definition, GetTransaction(), JuxId_HasFilterCondition)) {
    return false;
  }
  CJuxValue enabled = JuxLib::CJuxBoolean::FromBool(0);
  // A failed action leaves the answer it gave, false unless it said more.
  DropResult("list view: filter condition",
             ObjectCallAction_HasFilterCondition(definition, GetTransaction(), enabled, path));
  return enabled.ToBoolean();
}

// Offers the sort commands that fit the column's present state. An unsorted column gets a single
// command to add it; a sorted one gets the opposite direction, preceded by a removal command when
// several columns are sorted.
HRESULT CXMLListView::OfferSortBranches(const CJuxValue& attribute, const char* caption,
                                        std::int32_t sort_mode, std::string_view column_key,
                                        std::int32_t sort_position, std::int32_t group_mode,
                                        std::int32_t sort_count) {
  const CJuxValue name_add = CJuxString::FromCStr("Add");
  if (sort_mode == 0) {
    return OfferHeadBranch(*this, {name_add, MakeSortVerb(column_key, true, false, 0),
                                   JuxRef_SymbolSortAdd(), CJuxValue(), caption});
  }
  // With a single sorted column there is no removal command. The position counts from 0 but is
  // shown from 1, so 0 becomes "1"; widening before the addition avoids overflow at the largest
  // 32-bit value.
  if (sort_count > 1) {
    const HRESULT hr = OfferHeadBranch(
        *this, {CJuxString::FromCStr("Delete"), MakeSortVerb(column_key, false, true, group_mode),
                nullptr, HeadText(std::to_string(static_cast<std::int64_t>(sort_position) + 1)),
                StoredText(JuxStringRef_StrSortPosition())});
    if (FAILED(hr)) return hr;
  }
  const std::string group = GroupModeText(attribute, group_mode);
  const bool grouped = group_mode != 0;
  if (sort_mode == 1) {
    return OfferHeadBranch(
        *this, {name_add, MakeSortVerb(column_key, false, false, group_mode),
                grouped ? JuxRef_SymbolSortDescendingGrouped() : JuxRef_SymbolSortDescending(),
                CJuxValue(),
                MakeSortCaption(caption, StoredText(JuxStringRef_StrSortToDescending()), group)});
  }
  // Reached for any sort mode other than 0 and 1. The two flags of the verb are opposites that
  // depend on the count: one sorted column gives false and true, several give true and false.
  return OfferHeadBranch(
      *this,
      {name_add, MakeSortVerb(column_key, sort_count > 1, sort_count <= 1, group_mode),
       grouped ? JuxRef_SymbolSortAscendingGrouped() : JuxRef_SymbolSortAscending(), CJuxValue(),
       MakeSortCaption(caption, StoredText(JuxStringRef_StrSortToAscending()), group)});
}

// Writes the column commands into an element of their own, which is opened and closed here.
// Commands that make no sense for the column's position or for the number of columns are left out.
HRESULT CXMLListView::OfferColumnCommands(std::int32_t column_index, std::string_view column_key,
                                          std::int32_t column_count) {
  CJuxValue view_kind;
  // Without the item's view kind the list is no card view.
  DropResult("list view: view kind of the head", GetDisplayMode(&view_kind));
  const bool card_view = CJuxString::ToString(view_kind) == kCardView;
  HRESULT hr = WriteElement(ListElem::kAfterBranch, nullptr, {});
  const std::string key(column_key);
  // This table and the table of conditions below belong together by position, so an entry added to
  // one needs its counterpart in the other. The last command has no verb; its script takes the
  // place of the mode.
  const HeadBranch commands[] = {
      {CJuxValue(), "COLUMN_LEFT:" + key, JuxRef_SymbolColumnLeft(), CJuxValue(),
       StoredText(JuxStringRef_StrColumnLeft())},
      {CJuxValue(), "COLUMN_DEL:" + key, JuxRef_SymbolColumnRemove(), CJuxValue(),
       StoredText(JuxStringRef_StrColumnRemove())},
      {CJuxValue(), "COLUMN_RIGHT:" + key, JuxRef_SymbolColumnRight(), CJuxValue(),
       StoredText(JuxStringRef_StrColumnRight())},
      {CJuxValue(), "", JuxRef_SymbolColumnAdd(), CJuxValue(),
       StoredText(JuxStringRef_StrColumnAdd()), AddColumnScript(column_key)},
  };
  // For the first of four columns, moving left is not offered, while removing and, outside a card
  // view, moving right are; adding depends on column_menu_limit. The only column of a list cannot
  // be removed.
  const bool offered[] = {
      !card_view && column_index > 0,
      column_count > 1,
      !card_view && column_index < column_count - 1,
      column_count < column_menu_limit,
  };
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    // After a failure no further command is written, and the first failing result is the one
    // returned.
    if (SUCCEEDED(hr) && offered[i]) hr = OfferHeadBranch(*this, commands[i]);
  }
  return SUCCEEDED(hr) ? CmGen::CloseSchemaElement(*this) : hr;
}

// Writes the start of one column's head entry, then its sort and column commands inside it. The
// element stays open on return so that more content can follow; EndHeadEntry has to be called to
// close it.
HRESULT CXMLListView::WriteHeadEntry(std::int32_t column_index, std::int32_t,
                                     const CJuxValue* attribute, std::int32_t no_sort,
                                     std::int32_t skip_filter_test, std::int32_t changeable,
                                     const char* caption, std::int32_t must_be_defined,
                                     std::int32_t sort_mode, const char* column_key,
                                     const char* column_name, std::int32_t sort_position,
                                     std::int32_t group_mode, std::int32_t sort_count,
                                     std::int32_t with_column_commands, std::int32_t column_count) {
  Reset();
  const CJuxValue definition_object = attribute != nullptr ? *attribute : CJuxValue();
  const std::string_view key = column_key != nullptr ? column_key : "";
  const ColumnDefinition definition = ReadColumnDefinition(column_index, changeable != 0);
  // The definition is asked only when the caller does not skip the test; otherwise the head
  // reports that no filter condition can be set.
  const bool filter_condition = skip_filter_test == 0 && HasFilterCondition(definition_object, key);
  const std::uint64_t flags = GetFlags();
  const bool sortable =
      (flags & kFlagSortableHead) != 0 && (flags & kFlagNoHeadSort) == 0 && no_sort == 0;
  HRESULT hr = WriteElement(
      ListElem::kHeadEntry, nullptr,
      {{ListAttr::kCaption, Text(caption)},
       {ListAttr::kMustbedef, ListWriterArguments::Int(must_be_defined)},
       {ListAttr::kSortmode, sortable ? ListWriterArguments::Int(sort_mode) : ElementValue()},
       {ListAttr::kColname, Text(column_name)},
       {ListAttr::kFilterkeyword, Text(definition.filter_keyword.c_str())},
       {ListAttr::kChangeable, ElementValue::Boolean(definition.changeable)},
       {ListAttr::kFiltercondition, Text(definition.filter_condition.c_str())},
       {ListAttr::kEnablefiltercondition, ElementValue::Boolean(filter_condition)}});
  // The sort verbs name the column by its key, so a column without one gets no commands even if
  // its head is sortable. The sort mode written above does not depend on the key.
  if (SUCCEEDED(hr) && sortable && !key.empty()) {
    // A null caption becomes an empty text here because the sort commands build strings from it,
    // which a null pointer does not allow.
    hr = OfferSortBranches(definition_object, caption != nullptr ? caption : "", sort_mode, key,
                           sort_position, group_mode, sort_count);
  }
  if (SUCCEEDED(hr) && with_column_commands != 0) {
    hr = OfferColumnCommands(column_index, key, column_count);
  }
  return hr;
}

// Closes the element that WriteHeadEntry left open; the three arguments are not used.
HRESULT CXMLListView::EndHeadEntry(std::uint64_t, std::uint64_t, std::uint64_t) {
  return CmGen::CloseSchemaElement(*this);
}
