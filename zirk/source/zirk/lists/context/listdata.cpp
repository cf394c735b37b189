// The rows a list writes and their order: filtered by the attribute's
// method, the display view and the column conditions and text filters,
// sorted, paged, carded, limited and matched with the selection.
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "input/webconfig.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/method.h"
#include "language/texts/objectdisplaytext.h"
#include "lists/context/controloption.h"
#include "lists/context/listselection.h"
#include "lists/context/valuelistcontext.h"
#include "lists/sorting/listsort.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/controldefinitions/controlwidgetsize.h"
#include "viewtree/history/objectversion.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/columnitem.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The rows of a placeholder list when neither the control nor the web
// configuration limit them.
constexpr std::int64_t kPlaceholderRows = 15;
// The value kind of a page part written for a control-id-prefixed answer.
constexpr std::int32_t kWidgetValueKind = 7;

void BeginEvent(TimedEvent& timed, const ValueListContext& list, const ViewProcessContext& context,
                std::int64_t more = -1) {
  if (!timed.Wanted()) return;
  const CJuxObject object = CJuxObject::FromValue(context.object.Scalar());
  const std::int64_t attribute = list.item != nullptr ? list.item->definition.GetID() : 0;
  if (more < 0) {
    timed.BeginObjects({object.GetID(), object.GetClass().GetID(), attribute});
  } else {
    timed.BeginObjects({object.GetID(), object.GetClass().GetID(), attribute, more});
  }
}

std::string RowAddress(const CJuxValue& value) {
  return CJuxString::ToString(CJuxObject::FromValue(value.Scalar()).GetAddress());
}

// Where each object of the list occurs: its source rows in order, and how
// many of them the kept objects took so far, so that the n-th occurrence
// of an object among the kept maps to its n-th occurrence in the list.
class RowInfo {
 public:
  void Add(const CJuxValue& object, std::uint32_t row) {
    rows_[RowAddress(object)].rows.push_back(row);
  }
  // The source row of the next occurrence of `object`; false when the list
  // does not hold it.
  bool Take(const CJuxValue& object, std::uint32_t& row) {
    const auto found = rows_.find(RowAddress(object));
    if (found == rows_.end()) return false;
    Occurrences& entry = found->second;
    const std::size_t n = entry.taken++;
    row = entry.rows[n < entry.rows.size() ? n : 0];
    return true;
  }

 private:
  struct Occurrences {
    std::vector<std::uint32_t> rows;
    std::size_t taken = 0;
  };
  std::unordered_map<std::string, Occurrences> rows_;
};

// The column's value is shown as text (value modes 2 and 4).
bool CellShowsText(const ColumnItem& column) {
  return column.value_mode == Item::kTextValue || column.value_mode == Item::kRawTextValue;
}

// The text a column's filter is matched against, as its cell keeps it
// (blank when empty): a text cell as it is, an object by its display text,
// anything else in its string form. A string cell is shared, not converted.
CJuxString FilterText(const ValueListContext& list, const ColumnItem& column,
                      const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  if (!CellShowsText(column) && scalar.GetTag() == JuxLib::JuxTag::kObject) {
    return CJuxString::FromCStr(
        GetObjectDisplayText(list.transaction, CJuxObject::FromValue(scalar), false).c_str());
  }
  if (value.GetTag() == JuxLib::JuxTag::kString) {
    return *CJuxString::GetChars(value) != 0 ? static_cast<const CJuxString&>(value) : CJuxString();
  }
  const CJuxString text = CJuxString::FromValue(value);
  return SUCCEEDED(text.GetResult()) ? text : CJuxString();
}

// Stores `value` as element `row` of `cells`, which grows to hold it.
HRESULT SetCell(CJuxValueArray& cells, std::uint32_t row, CJuxValue value) {
  if (cells.GetCount() <= row) {
    if (const HRESULT grown = cells.SetSize(row + 1); FAILED(grown)) return grown;
  }
  return cells.Set(row, std::move(value));
}

// The row limit of a placeholder list: the control's "MaxRows", else the
// web configuration's, else 15.
std::int64_t PlaceholderLimit(Item& item, ViewProcessContext& context) {
  CJuxValue limit = GetControlOption(item, context, "MaxRows").Scalar();
  if (!JuxLib::HasValue(limit)) limit = ReadWebConfigValue(*JuxRef_placeholderrows()).Scalar();
  if (!JuxLib::HasValue(limit)) return kPlaceholderRows;
  // A text counts as written.
  if (limit.GetTag() == JuxLib::JuxTag::kString) {
    const std::string text = CJuxString::ToString(limit);
    char* end = nullptr;
    const long long read = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() ? read : 0;
  }
  return limit.ToInteger();
}

// The list filters the column by a text.
bool HasTextFilter(const ValueListContext& list, std::uint32_t c) {
  return list.has_filter_texts && c < ValueListContext::kMaxColumns &&
         !list.filter_texts[c].IsEmpty();
}

// The column sorts or filters, keeps a direct value, is the first or the
// list is printed: its cells load with every row.
bool LoadsEarly(const ValueListContext& list, std::uint32_t c) {
  return list.column_sort_directions[c] != 0 || !list.filter_texts[c].IsEmpty() ||
         list.columns[c]->keeps_direct_value || list.print_mode || c == 0;
}

// Matches `value`, the cell of column `c` in source row `row`, with the
// column's filter, and keeps the text it matched.
void FilterCell(ValueListContext& list, const ColumnTextFilter& filter, bool& hidden,
                std::uint32_t row, std::uint32_t c, const CJuxValue& value) {
  CJuxString text = FilterText(list, *list.columns[c], value);
  if (!hidden) hidden = !filter.Passes(CJuxString::GetChars(text));
  DropResult("the cell's filter text", SetCell(list.column_filter_texts[c], row, std::move(text)));
}

// A column whose attribute asks for it (JUX.1.1.1.18157) notifies the row
// object that its value was stored.
void NotifyBranchStored(const ValueListContext& list, const ColumnItem& column,
                        const CJuxValue& object) {
  if (!ObjectGetBoolean_notifybranchstore(column.definition, list.transaction).ToBoolean()) {
    return;
  }
  DropResult("the row's definitions", ObjectCallAction_NotifyBranchValueStored(
                                          CJuxObject::FromValue(object.Scalar()), list.transaction,
                                          CJuxValueArray::FromValue(column.definition), CJuxValue())
                                          .GetStatus());
}

}  // namespace

HRESULT ValueListContext::ApplyColumnFilter(ViewProcessContext&, bool& hidden, std::uint32_t row,
                                            std::uint32_t c, const CJuxValue& value) {
  if (c >= kMaxColumns || filter_texts[c].IsEmpty() || c >= columns.size() ||
      columns[c] == nullptr) {
    return S_OK;
  }
  FilterCell(*this, ColumnTextFilter(filter_texts[c].View()), hidden, row, c, value);
  return S_OK;
}

HRESULT ValueListContext::LoadRowValues(ViewProcessContext& view_context, bool& hidden,
                                        std::uint32_t row, bool card_only, bool second_pass,
                                        bool load_definitions, const RowLoadPlan& plan) {
  if (!card_pages.empty() && card_only) {
    CJuxValueArray collector;
    DropResult("the row's card", PrepareCard(view_context, row, collector, 0, 0));
    return S_OK;
  }
  if (row >= objects.GetCount()) return E_INVALIDARG;
  const CJuxValue& object = objects[row];
  HRESULT result = S_OK;
  // The filtered columns load first: a row their filter hides is not shown,
  // so its other cells are not read. Only the notification of the
  // definitions walks every column.
  bool filtered_out = false;
  for (const PlannedCell& cell : load_definitions ? plan.cells : plan.passes[second_pass ? 1 : 0]) {
    const std::uint32_t c = cell.column;
    if (c >= column_count) continue;
    if (load_definitions) NotifyBranchStored(*this, *cell.item, object);
    if (cell.early == second_pass || filtered_out) continue;
    CJuxValue value;
    result = GetValue(view_context, *cell.item, cell.checks, object, &value, &value);
    if (cell.item->keeps_direct_value) {
      DropResult("the cell's direct value", SetCell(direct_values[c], row, value));
    }
    if (cell.filter) {
      const bool shown = !hidden;
      FilterCell(*this, *cell.filter, hidden, row, c, value);
      filtered_out = shown && hidden;
    }
    if (const HRESULT stored = SetCell(column_values[c], row, std::move(value)); FAILED(stored)) {
      return stored;
    }
  }
  return result;
}

RowLoadPlan ValueListContext::PlanRowLoads(const ViewProcessContext& context) const {
  RowLoadPlan plan;
  for (const bool filtered_columns : {true, false}) {
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
      if (columns[c] == nullptr || HasTextFilter(*this, c) != filtered_columns) continue;
      PlannedCell& cell = plan.cells.emplace_back(PlannedCell{
          .column = c,
          .item = columns[c],
          .checks = columns[c]->ReadLoadChecks(context),
          .early = LoadsEarly(*this, c),
      });
      if (filtered_columns) cell.filter.emplace(filter_texts[c].View());
      plan.passes[cell.early ? 0 : 1].push_back(cell);
    }
  }
  return plan;
}

// ---- PrepareData and its steps

namespace {

// What one PrepareData call works with.
struct DataRun {
  ValueListContext& list;
  ViewProcessContext& context;
  CJuxObject filter_action;
  CJuxValueArray kept;
  // The kept objects name their rows: a filter step may have reordered
  // them (`rows` holds where each object occurs).
  bool maps_rows = false;
  RowInfo rows;
  // Read once for all the rows.
  RowLoadPlan plan;
  HRESULT result = S_OK;
};

void WriteRowInfo(DataRun& run) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareDataWriteRowInfo>();
  BeginEvent(timed, run.list, run.context);
  for (std::uint32_t r = 0; r < run.list.objects.GetCount(); ++r) {
    run.rows.Add(run.list.objects[r], r);
  }
}

// Every set query condition of the columns, however many a column added.
CJuxValueArray SetConditions(const ValueListContext& list) {
  CJuxValueArray conditions;
  for (std::uint32_t i = 0; i < list.filter_conditions.GetCount(); ++i) {
    if (!JuxLib::HasValue(list.filter_conditions[i])) continue;
    DropResult("a column condition", conditions.Append(list.filter_conditions[i]));
  }
  return conditions;
}

// The attribute's filter method of the context's object: it answers the
// rows it keeps in its parameter 1.
HRESULT CallRowFilterMethod(DataRun& run) {
  ValueListContext& list = run.list;
  const CJuxObject object = CJuxObject::FromValue(run.context.object.Scalar());
  JuxLib::CJuxMethod method = JuxLib::GetMethod(object, list.transaction, run.filter_action);
  if (FAILED(method.GetStatus())) return S_OK;
  HRESULT hr = JuxLib::SetParameter(method, 1, *JuxRef_ObjectList(), run.kept);
  if (SUCCEEDED(hr)) {
    hr = JuxLib::SetParameter(method, 2, *JuxRef_ObjectRef(), list.item->definition);
  }
  if (SUCCEEDED(hr)) hr = JuxLib::CallMethod(object, list.transaction, method);
  if (SUCCEEDED(hr)) {
    DropResult("the filter's rows",
               run.kept.AssignOrEmpty(JuxLib::GetParameter(method, 1), JuxLib::CJuxType::OBJECT));
    hr = run.kept.GetResult();
  }
  list.total_count = run.kept.GetCount();
  return hr;
}

HRESULT ApplyFilter(DataRun& run) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareDataApplyFilter>();
  BeginEvent(timed, run.list, run.context, run.filter_action.GetID());
  ValueListContext& list = run.list;
  HRESULT hr = run.kept.AssignOrEmpty(list.objects, JuxLib::CJuxType::OBJECT);
  if (SUCCEEDED(hr) && JuxLib::HasValue(run.filter_action)) hr = CallRowFilterMethod(run);
  if (SUCCEEDED(hr) && JuxLib::HasValue(list.display_object) &&
      !JuxTools::IsGhost(list.transaction, list.display_object)) {
    CJuxValue kept = run.kept;
    hr = ObjectCallAction_FilterDisplayView(CJuxObject::FromValue(list.display_object.Scalar()),
                                            list.transaction, kept, run.context.object.Scalar())
             .GetStatus();
    if (SUCCEEDED(hr)) hr = run.kept.AssignOrEmpty(kept, JuxLib::CJuxType::OBJECT);
  }
  if (list.has_filter_conditions) {
    DropResult("the column conditions",
               list.EvalQueryBasedCondition(*list.item, SetConditions(list), run.kept));
  } else {
    list.total_count = run.kept.GetCount();
    list.row_count = run.kept.GetCount();
  }
  // The conditions filter too.
  if (run.kept.GetCount() < list.objects.GetCount()) list.filtered = true;
  return hr;
}

void InitializeValueArrays(ValueListContext& list, const ViewProcessContext& context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareDataInitializeValueArray>();
  BeginEvent(timed, list, context);
  const std::uint32_t rows = list.objects.GetCount();
  // No cell load gives a holder or a secondary value: those arrays stay
  // empty, which their readers take as unset for every row.
  for (std::uint32_t c = 0; c < list.column_count && c < list.columns.size(); ++c) {
    list.column_values[c] = CJuxValueArray::WithSize(rows);
    if (list.columns[c] != nullptr && list.columns[c]->keeps_direct_value) {
      list.direct_values[c] = CJuxValueArray::WithSize(rows);
      list.direct_value_copies[c] = CJuxValueArray::WithSize(rows);
    }
    if (!list.filter_texts[c].IsEmpty())
      list.column_filter_texts[c] = CJuxValueArray::WithSize(rows);
  }
}

// Loads the rows that sorting and filtering need and lists the display
// rows: each kept object at the occurrence of it that it stands for.
void LoadRows(DataRun& run) {
  ValueListContext& list = run.list;
  const bool filters = list.has_filter_texts || list.has_filter_conditions;
  const bool by_kept = run.maps_rows && run.kept.GetCount() > 0 && !filters;
  const bool subset = run.kept.GetCount() > 0 && run.kept.GetCount() < list.objects.GetCount();
  // The kept objects by address, looked up once per row; without a filter
  // step every object is kept.
  std::unordered_set<std::string> kept_addresses;
  if (run.maps_rows && (filters || subset)) {
    for (std::uint32_t k = 0; k < run.kept.GetCount(); ++k) {
      kept_addresses.insert(RowAddress(run.kept[k]));
    }
  }
  list.display_rows.Clear();
  for (std::uint32_t r = 0; r < list.objects.GetCount(); ++r) {
    bool hidden = false;
    std::uint32_t target = r;
    if (by_kept) hidden = r >= run.kept.GetCount() || !run.rows.Take(run.kept[r], target);
    const bool kept = !run.maps_rows || kept_addresses.contains(RowAddress(list.objects[r]));
    if (filters && !kept) hidden = true;
    if (!(subset && !kept)) {
      // A cell that cannot be loaded holds its error; the rows go on.
      DropResult("loading a row's cells",
                 list.LoadRowValues(run.context, hidden, r, false, false, false, run.plan));
    }
    if (!hidden)
      DropResult("a display row", list.display_rows.Append(JuxLib::CJuxInteger::FromInt64(target)));
  }
  // Rows the mapping hid are not written either.
  if (filters || by_kept) list.row_count = list.display_rows.GetCount();
}

// The sort part's keys from the loaded cells: per sort position the cells
// of its column by source row, and for a text key its secondary values
// where the cells have them (only a text key reads them).
void TakeSortKeys(ValueListContext& list) {
  const std::uint32_t rows = list.objects.GetCount();
  list.value_keys.assign(list.sort_count, std::vector<CJuxValue>(rows));
  list.text_keys.assign(list.sort_count, {});
  for (std::uint32_t p = 0; p < list.sort_count; ++p) {
    const std::uint32_t c = list.sort_columns[p];
    const CJuxValueArray& cells = list.column_values[c];
    const CJuxValueArray& texts = list.column_secondary[c];
    const bool text_key = list.key_kinds[p] == SortKeyKind::kText;
    if (text_key) list.text_keys[p].resize(rows);
    for (std::uint32_t r = 0; r < rows && r < cells.GetCount(); ++r) {
      list.value_keys[p][r] = cells[r];
      if (!text_key) continue;
      const bool secondary = r < texts.GetCount() && JuxLib::HasValue(texts[r]);
      list.text_keys[p][r] = secondary ? CJuxValue(texts[r]) : CJuxValue(cells[r]);
    }
  }
}

// Version resolution and the card view's objects of an object list.
void PrepareObjectRows(DataRun& run, bool subset) {
  ValueListContext& list = run.list;
  if (list.resolves_versions && SUCCEEDED(run.result)) {
    // Kept whole, the list needs no restriction: each object would be
    // looked for among all the others.
    run.result =
        ResolveObjectVersions(run.context, list.item->identifier_path.GetChars(), list.objects,
                              subset ? run.kept : CJuxValueArray(), list.version_cache);
  }
  if (!list.card_pages.empty() &&
      std::string_view(GetValueKindAbbreviation(list.item->value_kind)) == "cv") {
    DropResult(
        "the card view's objects",
        ObjectCallAction_ActivityObjects(JuxLib::CJuxRuntime::GetCurrentUser(), list.transaction,
                                         subset ? CJuxValue(run.kept) : CJuxValue(list.objects),
                                         list.card_values, JuxLib::CJuxBoolean::FromBool(true))
            .GetStatus());
  }
}

// The widget and placeholder limits of an interactive list.
void LimitRows(DataRun& run) {
  ValueListContext& list = run.list;
  if (run.context.value_kind == kWidgetValueKind || IsControlIdPrefixed(run.context)) {
    const auto size = static_cast<std::uint32_t>(ReadControlWidgetSize(run.context));
    list.total_count = list.widget_total_set
                           ? static_cast<std::uint32_t>(list.widget_total.Scalar().ToInteger())
                           : list.row_count;
    list.column_count = 1;
    if (size < list.row_count) list.row_count = size;
    list.group_count = 0;
  }
  if (list.placeholder) {
    // A negative limit leaves the rows as they are.
    const std::int64_t limit = PlaceholderLimit(*list.item, run.context);
    if (limit >= 0 && limit < static_cast<std::int64_t>(list.row_count)) {
      list.row_count = static_cast<std::uint32_t>(limit);
    }
  }
}

// The cells that only the written rows need, for the display positions
// `first` to `end` (one past the last).
void LoadShownRows(DataRun& run, std::uint32_t first, std::uint32_t end) {
  ValueListContext& list = run.list;
  for (std::uint32_t i = first; i < end; ++i) {
    bool hidden = false;
    DropResult(
        "loading a shown row's cells",
        list.LoadRowValues(run.context, hidden, list.SourceRowAt(i), false, true, false, run.plan));
  }
}

}  // namespace

HRESULT ValueListContext::PrepareData(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareData>();
  BeginEvent(timed, *this, view_context);
  DataRun run{*this, view_context};
  run.plan = PlanRowLoads(view_context);
  if (item != nullptr) {
    run.filter_action = ObjectGetObject_preparationobject(item->definition, transaction);
  }
  run.maps_rows = JuxLib::HasValue(run.filter_action) || JuxLib::HasValue(display_object) ||
                  has_filter_conditions;
  if (run.maps_rows) WriteRowInfo(run);
  total_count = objects.GetCount();
  if (objects.GetCount() > 0 && item != nullptr) run.result = ApplyFilter(run);
  const bool subset = run.kept.GetCount() > 0 && run.kept.GetCount() < objects.GetCount();
  CJuxValue force;
  if (selectable && item != nullptr) {
    CJuxValue read;
    DropResult("the list's selection",
               ReadItemSelection(*item, view_context, pending_selection, read, force));
    DropResult("the list's selection as a list", selection.AssignOrEmpty(read));
    if (selection.GetCount() > 0) {
      CJuxValueArray selected;
      DropResult("the selected objects",
                 selected.AssignOrEmpty(selection, JuxLib::CJuxType::OBJECT));
      DropResult("the call context's selection", SetContextAggregateList(transaction, selected));
    }
  }
  if (row_count != 0 && item != nullptr && objects.GetType() == JuxLib::CJuxType::OBJECTARRAY) {
    PrepareObjectRows(run, subset);
  }
  if (row_count != 0) {
    const bool need_sort = sort_count != 0 || has_filter_texts || has_filter_conditions ||
                           JuxLib::HasValue(display_object) || JuxLib::HasValue(run.filter_action);
    // Cards load what they need themselves.
    if ((need_sort || card_pages.empty()) && SUCCEEDED(run.result)) {
      InitializeValueArrays(*this, view_context);
      LoadRows(run);
      if (need_sort && !keeps_own_order) {
        TakeSortKeys(*this);
        run.result = SortListRows(*this, display_rows);
      }
    }
  }
  std::uint32_t first = 0;
  std::uint32_t end = row_count;
  if (paging) {
    std::uint32_t last = 0;
    bool default_size = choosing;
    DropResult(
        "the page of the forced selection",
        PageToForcedSelection(selection, force.Scalar().ToBoolean(), first, last, &default_size));
    end = last + 1;
  }
  if (!card_pages.empty()) {
    CJuxValueArray collected;
    for (std::uint32_t i = 0; i < row_count; ++i) {
      // A card that cannot be prepared stays empty; the others go on.
      DropResult("a row's card", PrepareCard(view_context, i, collected, first, end));
    }
    DropResult("the cards' attributes", JuxLib::CJuxRuntime::LoadSpecificAttributesEx(
                                            transaction, objects, collected, CJuxValue(), 0));
  }
  if (!print_mode && item != nullptr) LimitRows(run);
  if (card_pages.empty()) LoadShownRows(run, first, std::min(end, row_count));
  if (selectable) DropResult("the list's selection step", PrepareSelection(view_context, force));
  return run.result;
}
