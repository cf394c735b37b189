/*
 * Prepares a list for showing: which child items become columns, how rows are selected, sorted and
 * grouped, which filters apply and whether the list pages. PrepareColumns runs the steps in a
 * fixed order on the shared ValueListContext, since each reads what earlier ones left there.
 * Columns are picked first and get the positions that the filter and sort arrays use, then the
 * sort fills in the groups, and paging is decided last from groups and filters. Sort entries
 * stored for the user come before those of the column settings, and a column's own sort is used
 * when neither applies.
 */
#include "lists/context/listcolumns.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/sortentry.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/setup/itemsettings.h"
#include "viewtree/tree/columnitem.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The property of the item's settings that holds the list's selection.
constexpr std::int32_t kSelectionProperty = 21;
constexpr std::int32_t kOwnProperty = 20;
constexpr std::int32_t kBaseProperty = 53;

bool IsWidget(const ViewProcessContext& context) {
  return context.value_kind == 7 || IsControlIdPrefixed(context);
}

bool IsAggregateList(const Item& item) {
  return JuxLib::HasValue(item.definition) &&
         item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
}

// A child the list shows as a column.
bool IsColumn(const Item& child) {
  // The kind test also guards the cast to ColumnItem in PickColumns, which takes just the children
  // accepted here.
  return child.construction_kind == Item::kColumnKind && !child.excluded && child.readable &&
         !child.name.IsEmpty();
}

// The text filter of a column setting entry; empty for none.
std::string FilterTextOf(const CJuxAggregate& entry) {
  return JuxLib::CJuxString::ConvertToString(AggregateGetString_criteriontext(entry));
}

CJuxValue ConditionOf(const CJuxAggregate& entry) {
  return entry.GetAttributeValue(*JuxRef_criterioncondition(), 0);
}

// A condition that is present but converts to an empty text counts as none, so it does not set
// has_filter_conditions.
bool IsSetCondition(const CJuxValue& condition) {
  return JuxLib::HasValue(condition) &&
         !JuxLib::CJuxString::ConvertToString(condition.Scalar()).empty();
}

}  // namespace

// The result is 1 without settings. A positive value of the selection property is passed on as the
// mode; otherwise flags decide between 3 for multiple and 1.
CJuxValue SelectionModeFromSettings(const ItemSettings* settings) {
  if (settings == nullptr) return JuxLib::CJuxEnum::FromInt64(1);
  if (const ItemProperty* selection = settings->Get(kSelectionProperty); selection != nullptr) {
    const std::int64_t mode = selection->GetEffectiveValue().Scalar().ToInteger();
    // Zero or a negative number is no mode and falls through to the flags below.
    if (mode > 0) return JuxLib::CJuxEnum::FromInt64(mode);
  }
  const ItemProperty* selection = settings->Get(kSelectionProperty);
  const ItemProperty* own = settings->Get(kOwnProperty);
  const ItemProperty* base = settings->Get(kBaseProperty);
  // The first source present decides, even when its flag is false: a selection property with a
  // cleared flag gives mode 1 although the own property's flag is set. The base property counts
  // last, when both others are missing and base0 is not set.
  const bool multiple = selection != nullptr ? selection->flag
                        : own != nullptr     ? own->flag
                        : settings->base0    ? true
                                             : base != nullptr && base->flag;
  return JuxLib::CJuxEnum::FromInt64(multiple ? 3 : 1);
}

namespace {

// Files the text filters and query conditions of the column setting
// entries whose path is the column's: the text by column position, every
// set condition in order.
void FileColumnFilters(ValueListContext& list, std::uint32_t column, const ColumnItem& child) {
  const CJuxValueArray path = child.attribute_path.definitions;
  for (std::uint32_t j = 0; j < list.column_settings.GetCount(); ++j) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(list.column_settings[j]);
    if (!SameAttributePath(AggregateGetObjectList_columnpath(entry), path, list.transaction)) {
      continue;
    }
    if (const std::string text = FilterTextOf(entry); !text.empty()) {
      // Several entries may share the column's path. A later text replaces the earlier one,
      // whereas conditions below are all kept.
      list.filter_texts[column] = WytGuiBase::AnsiStr(text.c_str());
      list.has_filter_texts = true;
    }
    if (const CJuxValue condition = ConditionOf(entry); IsSetCondition(condition)) {
      DropResult("keeping a column's query condition", list.filter_conditions.Append(condition));
      list.has_filter_conditions = true;
    }
  }
}

// Looks at the kind alone, so an item whose column children are all excluded or unreadable still
// has its columns picked anew, and ends up with none.
bool HasColumnChildren(const Item& item) {
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    if (node->element->construction_kind == Item::kColumnKind) return true;
  }
  return false;
}

void PickColumns(ValueListContext& list, bool filtering) {
  // A context filled by hand for an item without column items keeps its
  // columns.
  if (!HasColumnChildren(*list.item)) {
    list.column_count = static_cast<std::uint32_t>(list.columns.size());
    return;
  }
  list.columns.clear();
  list.column_count = 0;
  for (auto* node = list.item->children.GetHead();
       node != nullptr && list.column_count < ValueListContext::kMaxColumns; node = node->next) {
    // A child that is passed over uses no position, so column numbers stay without gaps and equal
    // the index in list.columns.
    if (!IsColumn(*node->element)) continue;
    auto* child = static_cast<ColumnItem*>(node->element);
    const std::uint32_t c = list.column_count++;
    list.columns.push_back(child);
    // These arrays outlive one preparation, so each slot is cleared when a column takes it;
    // otherwise a former column's sort or group would show on the new one.
    list.column_sort_directions[c] = 0;
    list.column_sort_positions[c] = 0;
    list.column_group_modes[c] = 0;
    list.filter_texts[c] = WytGuiBase::AnsiStr();
    if (filtering && list.column_settings.GetCount() > 0) FileColumnFilters(list, c, *child);
  }
}

// The list's stored sort entries, else those its column settings carry.
// The settings key is an engine variable: the run's steps may have set it.
CJuxValueArray SortEntries(const ValueListContext& list, const ViewProcessContext& context) {
  std::string key =
      JuxLib::CJuxString::ConvertToString(GetStringVariable(context, "sys_settingskey"));
  // Without a settings key the stored entries are looked up under the address of the context's
  // object.
  if (key.empty()) {
    key = JuxLib::CJuxString::ConvertToString(
        JuxLib::CJuxObject::FromValue(context.object.Scalar()).GetAddress());
  }
  const JuxLib::CJuxDictionary list_settings =
      JuxLib::CJuxDictionary::FromValue(list.list_settings);
  // The mere presence of the entry chooses the simple sort; its value is not read.
  const char* name = JuxLib::HasValue(list_settings) && list_settings.TestEntry("usesimplecolumns")
                         ? "sortsimple"
                         : "sort";
  CJuxValue stored;
  FindUserListSetting(list.transaction, list.item->name.View(), key, name, stored);
  CJuxValueArray entries;
  DropResult("reading the stored sort entries", entries.AssignOrEmpty(stored));
  // Stored entries replace the settings' sort as a whole and are not merged with it. The fuzzy
  // columns are added after the ordinary ones and so rank behind them.
  if (entries.GetCount() == 0) {
    DropResult("the sort of the column settings", OrderSortCriteria(entries, list.column_settings));
    DropResult("the sort of the fuzzy columns",
               OrderSortCriteria(entries, list.fuzzy_column_settings));
  }
  return entries;
}

// Gives column c the next sort rank. Arrays named for columns are indexed by c, the others by the
// rank p, and sort_columns leads from rank back to column.
void AddSortPosition(ValueListContext& list, std::uint32_t c, std::int32_t direction,
                     std::int32_t group, bool from_entries) {
  const std::uint32_t p = list.sort_count;
  const ColumnItem& column = *list.columns[c];
  list.column_sort_directions[c] = direction;
  // The first sorted column gets position 0, the same value PickColumns gives an unsorted one; the
  // direction, which is not 0 here, tells them apart.
  list.column_sort_positions[c] = static_cast<std::int32_t>(p);
  list.comparers[p] = nullptr;
  // Direction 1 is ascending; any other value sorts descending.
  list.ascending[p] = direction == 1 ? 1 : 0;
  list.stop[p] = 0;
  list.sort_columns[p] = c;
  const bool number = column.definition == *JuxRef_currencyamount();
  // Amounts compare as numbers whatever the source of the sort. A column with a second value
  // column compares as text, but just when the sort came from entries.
  list.key_kinds[p] = number ? SortKeyKind::kNumber
                      : from_entries && JuxLib::HasValue(column.second_value_column)
                          ? SortKeyKind::kText
                          : SortKeyKind::kValue;
  // Groups must form an unbroken run from the first sort rank. If rank 0 groups, rank 1 does not
  // and rank 2 asks to, group_count is still 1 at rank 2, so that column is sorted but not
  // grouped.
  if (group != 0 && list.group_count == p) {
    list.column_group_modes[c] = group;
    list.group_comparers[list.group_count] = nullptr;
    list.group_modes[list.group_count] = group;
    ++list.group_count;
  }
  ++list.sort_count;
}

// Sorts from the entries; an entry naming no shown column adds nothing.
void SortFromEntries(ValueListContext& list, const CJuxValueArray& entries) {
  // The limit is on sort ranks, not on entries: an entry that is skipped uses up none of them.
  for (std::uint32_t k = 0; k < entries.GetCount() && list.sort_count < SortContext::kMaxColumns;
       ++k) {
    std::string column_text;
    std::uint32_t direction = 0;
    std::int64_t number = 0;
    // An entry that cannot be parsed or has no direction is passed over, and the remaining ones
    // still count.
    if (FAILED(ParseSortEntry(JuxLib::CJuxString::ConvertToString(entries[k]), column_text,
                              direction, number)) ||
        direction == 0) {
      continue;
    }
    for (std::uint32_t c = 0; c < list.column_count; ++c) {
      const ColumnItem& column = *list.columns[c];
      // Entries name a column by its reference, not its name, and a hidden column cannot be sorted
      // this way.
      if (!column.shown || column.column_reference.View() != column_text) continue;
      // A grouping number the list cannot hold groups nothing.
      const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                        number <= std::numeric_limits<std::int32_t>::max();
      AddSortPosition(list, c, static_cast<std::int32_t>(direction),
                      fits ? static_cast<std::int32_t>(number) : 0, true);
      // One entry sorts at most one column, the first with that reference.
      break;
    }
  }
}

// Ranks follow the order of the columns, and unlike in SortFromEntries a column need not be shown
// to take part.
void SortFromColumns(ValueListContext& list) {
  for (std::uint32_t c = 0; c < list.column_count; ++c) {
    const ColumnItem& column = *list.columns[c];
    if (column.sort_direction != 0) {
      AddSortPosition(list, c, column.sort_direction, column.sort_number, false);
    }
  }
}

bool HasShownOwnSort(const ValueListContext& list) {
  for (std::uint32_t c = 0; c < list.column_count; ++c) {
    if (list.columns[c]->shown && list.columns[c]->sort_direction != 0) return true;
  }
  return false;
}

// Builds the sort and group positions; true when they came from entries.
bool PrepareSort(ValueListContext& list, const ViewProcessContext& context, bool card_pages) {
  // Reset ahead of the early return, so a list with sorting switched off keeps no ranks or groups
  // from an earlier preparation.
  list.sort_count = 0;
  list.group_count = 0;
  if (list.settings == nullptr || !list.settings->IsSortEnabled()) return false;
  const CJuxValueArray entries = SortEntries(list, context);
  // A column's own sort counts here just when the list has its header and no card pages, and the
  // column is shown.
  const bool own_sort = list.show_list_header && !card_pages && HasShownOwnSort(list);
  if (entries.GetCount() > 0 || own_sort) {
    SortFromEntries(list, entries);
    return true;
  }
  SortFromColumns(list);
  return false;
}

// True for the codes "cv" and "tn" and for page or container kinds. It decides both whether
// card_pages is sized and whether a column's own sort counts in PrepareSort.
bool NeedsCardPages(const Item& item) {
  const std::string_view code = GetValueKindAbbreviation(item.value_kind);
  return code == "cv" || code == "tn" || item.IsPageOrContainerKind();
}

void PreparePaging(ValueListContext& list, const ViewProcessContext& context, bool from_entries) {
  list.paging = false;
  if (list.settings == nullptr || !list.settings->IsPagingEnabled()) return;
  // Paging needs either dispatcher option 7 or a search result that is being added to.
  const bool can_page =
      context.HasDispatcherOption(7) || (context.search_result && context.add_to_search_result);
  if (!can_page) return;
  // Needs the final group count, so it must come after PrepareSort. An empty or grouped list does
  // not page.
  list.paging = list.row_count != 0 && list.group_count == 0;
  // A search result pages under narrower terms: it must be added to, with no sort from entries and
  // no filter text or condition. One filter text is enough to switch paging off.
  if (context.search_result && !(context.add_to_search_result && !from_entries &&
                                 !list.has_filter_texts && !list.has_filter_conditions)) {
    list.paging = false;
  }
}

}  // namespace

HRESULT ValueListContext::PrepareColumns(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareColumns>();
  timed.Begin();
  // Without an item the columns were filled in by the caller; they are counted and everything else
  // is left as it is.
  if (item == nullptr) {
    column_count = static_cast<std::uint32_t>(columns.size());
    return S_OK;
  }
  // Comes first because PickColumns walks the item's children; on failure the list's earlier state
  // is still untouched.
  if (const HRESULT prepared = item->PrepareColumnItems(view_context); FAILED(prepared)) {
    return prepared;
  }
  // The rows' text keys are display texts in the user's language.
  language = view_context.user_language;
  const bool widget = IsWidget(view_context);
  // A widget keeps the mode it already has, and selectable below follows from that mode.
  if (!widget) selection_mode = SelectionModeFromSettings(settings);
  selectable = selection_mode.ToInteger() != 1;
  column_menus = (settings == nullptr || settings->HasColumnMenus()) &&
                 !IsPageOrControlIdPrefixed(view_context);
  selection_column =
      selectable && (view_context.HasDispatcherOption(14) ||
                     (settings != nullptr && settings->HasOption11(IsAggregateList(*item))));
  // Must precede PickColumns, which appends conditions and raises the two marks but does not lower
  // them. Without this, preparing twice would hold every condition twice.
  filter_texts.fill(WytGuiBase::AnsiStr());
  filter_conditions.Clear();
  has_filter_texts = false;
  has_filter_conditions = false;
  // Column filters apply to plain value lists: no widget, no aggregate attribute and value kind 0.
  // For others PickColumns still picks columns but files no filters.
  const bool filtering = !widget && !IsAggregateList(*item) && item->value_kind == 0;
  PickColumns(*this, filtering);
  const bool card = NeedsCardPages(*item);
  const bool from_entries = PrepareSort(*this, view_context, card);
  // One page number for each row, starting at 0. PrepareCard checks its row against this size, so
  // the array has to be in place before any card is prepared.
  if (card) card_pages.assign(row_count, 0);
  PreparePaging(*this, view_context, from_entries);
  return S_OK;
}
