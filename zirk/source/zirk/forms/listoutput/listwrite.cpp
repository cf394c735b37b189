#include "forms/listoutput/listoutput.h"
#include "h/enginetelemetry.h"
#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "lists/context/inplaceparameters.h"
#include "lists/context/valuelistcontext.h"
#include "state/enginestatecache.h"
#include "state/explorebranch.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/vc.h"

#include <string>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The column entry kinds: the leading column, and a column of the key
// itself, a wide column and any other.
constexpr std::int32_t kLeadingColumn = 2;
constexpr std::int32_t kKeyColumn = 4;
constexpr std::int32_t kWideColumn = 5;
constexpr std::int32_t kPlainColumn = 3;
constexpr std::uint32_t kWideLayoutBit = 64;
constexpr std::int64_t kEmptyExploreHeadOption = 16;
constexpr std::int64_t kEditableListOption = 18;

// A column whose value is its key: value modes 2 and 4 (3 shows the key as
// a text too, and so writes it in its group heads).
bool IsKeyColumn(const ListColumnOutput& column) {
  return column.value_mode == 2 || column.value_mode == 4;
}

std::int32_t ColumnEntryKind(const ListColumnOutput& column) {
  if (IsKeyColumn(column)) return kKeyColumn;
  return (column.layout_word & kWideLayoutBit) != 0 ? kWideColumn : kPlainColumn;
}

template <class PerColumn>
std::int32_t At(const PerColumn& values, std::size_t i) {
  return i < values.size() ? values[i] : 0;
}

// The element id of the list: the request's control-id prefix, then the
// index path text.
AnsiStr ListIdPath(const ViewProcessContext& context, const AnsiStr& index_path) {
  CJuxValue prefix;
  if (SUCCEEDED(context.GetVariable("sys_ctrlidpfx", &prefix))) {
    const char* text = CJuxString::GetChars(prefix);
    if (text != nullptr && *text != '\0') {
      AnsiStr id(text);
      id.AppendAnsiStr(index_path);
      return id;
    }
  }
  return index_path;
}

// The head text of a column and whether it turns the head flag off: a
// column of a path of more than one step is marked "(...) " unless it
// keeps no prefix; a bracketed column shows "( name )".
AnsiStr HeadText(const ListOutput& output, const ListColumnOutput& column, bool& bracketed) {
  std::string text;
  if (!output.aggregate_attribute && column.path_steps > 1 && !column.no_prefix) {
    text = "(...) ";
  }
  bracketed = column.bracket;
  if (column.bracket) {
    text += "( ";
    text += column.name.View();
    text += " )";
  } else {
    text += column.title.View();
  }
  return AnsiStr(text.c_str());
}

HRESULT WriteHead(ValueListContext& list, ListOutput& output, bool head_flag) {
  IListViewWriter& writer = *list.writer.Get();
  HRESULT hr = writer.BeginListHead();
  if (SUCCEEDED(hr)) hr = writer.WriteColumnEntry(kLeadingColumn, 0, nullptr, nullptr, 0);
  for (std::size_t i = 0; i < output.columns.size() && SUCCEEDED(hr); ++i) {
    const ListColumnOutput& column = output.columns[i];
    if (!column.shown) continue;
    hr = writer.WriteColumnEntry(ColumnEntryKind(column), static_cast<std::int32_t>(i),
                                 column.key.GetChars(), column.reference_path.GetChars(),
                                 column.item != nullptr ? column.item->GetListViewKind(true) : 0);
  }
  const std::int32_t arrangeable =
      static_cast<std::int32_t>(output.columns.size() - list.fuzzy_column_settings.GetCount());
  // A complex list offers no sorting in its head.
  const bool complex = JuxLib::CJuxDictionary::FromValue(list.list_settings)
                           .GetEntry("complex")
                           .Scalar()
                           .ToBoolean();
  for (std::size_t i = 0; list.show_list_header && i < output.columns.size() && SUCCEEDED(hr);
       ++i) {
    const ListColumnOutput& column = output.columns[i];
    if (!column.shown) continue;
    bool bracketed = false;
    const AnsiStr text = HeadText(output, column, bracketed);
    if (bracketed) head_flag = false;
    hr = writer.WriteHeadEntry(
        static_cast<std::int32_t>(i), list.selection_column ? 1 : 0, &column.definition,
        complex ? 1 : 0, column.multiple_path ? 1 : 0, column.changeable ? 1 : 0, text.GetChars(),
        column.inline_editable && column.mandatory ? 1 : 0, At(list.column_sort_directions, i),
        column.reference_path.GetChars(), column.name_path.GetChars(),
        At(list.column_sort_positions, i), At(list.column_group_modes, i),
        static_cast<std::int32_t>(list.sort_count), head_flag ? 1 : 0, arrangeable);
    if (SUCCEEDED(hr)) hr = writer.EndHeadEntry(0, 0, 0);
  }
  if (SUCCEEDED(hr)) hr = writer.EndListHead();
  return hr;
}

// View option 16 leaves the head out of an empty list in an explore branch.
bool LeavesOutEmptyHead(const ValueListContext& list, const ViewProcessContext& context) {
  if (list.total_count != 0 || !context.HasDispatcherOption(kEmptyExploreHeadOption)) return false;
  EngineState* state = GetEngineStateCache()->top;
  return state != nullptr && IsExploreBranch(*state);
}

// A switch of the change rules' answer that is set and reads false.
bool RefusesChanges(const CJuxValue& answer, const ViewProcessContext& context,
                    const JuxLib::CJuxObject& attribute) {
  const CJuxValue value = answer.GetAttributeValue(context.transaction, attribute);
  return JuxLib::HasValue(value) && SUCCEEDED(value.GetResult()) && !value.Scalar().ToBoolean();
}

// The change rules the model gives the list's attribute on the current
// object (action JUX.1.1001.1.240030): its plain switch (JUX.1.1.1.5498)
// or else its changeable switch (JUX.1.1.1.163) refuses changes when set
// and reading false. A refusal leaves the list item not
// editable for the request; a failing action changes nothing.
void ApplyChangeRules(ValueListContext& list, ListOutput& output, ViewProcessContext& context) {
  if (list.item == nullptr || context.object.Scalar().GetTag() != JuxLib::JuxTag::kObject) return;
  CJuxValue answer;
  const JuxLib::CJuxResult asked = ObjectCallAction_GetChangeRules(
      JuxLib::CJuxObject::FromValue(context.object.Scalar()), context.transaction,
      list.item->definition, CJuxValue(), answer);
  if (FAILED(asked.GetStatus()) || !JuxLib::HasValue(answer)) return;
  if (!RefusesChanges(answer, context, *JuxRef_attrplain()) &&
      !RefusesChanges(answer, context, *JuxRef_attrchangeable())) {
    return;
  }
  list.item->editable = false;
  output.editable = false;
}

// The list item's head branches, written through the list control before
// its head (each with its key; the default one held back and left open
// unless the settings' flag is on), then the one left open ended.
HRESULT WriteHeadBranches(Item& item, const ListOutput& output, ViewProcessContext& context) {
  const TemplateBranchWalk walk{.with_key = true, .defer_default = !output.row_flags_setting};
  const HRESULT written = item.WriteTemplateBranches(context, item.application_branches, walk);
  if (FAILED(written)) return written;
  return item.DetachControl(&context);
}

// The list item's tasks through its task pane: the task list, whether the
// list may be changed here, and the list's attribute definition.
HRESULT WriteTasks(Item& item, const ListOutput& output, ViewProcessContext& context) {
  const WriterScope<ITaskWriter> scope = VC::EnterWriterScope(context, item.task);
  if (FAILED(scope.Result())) return scope.Result();
  const bool changeable = (!IsControlIdPrefixed(context) && output.inline_editable) ||
                          (output.editable && output.settings_changed);
  const CJuxValue tasks = item.task_values;
  const CJuxValue unused;
  const CJuxValue definition = item.definition;
  return scope->WriteTasks(&tasks, &unused, changeable ? 1 : 0, 0, &definition, nullptr);
}

// The list item's menu bar, given the in-place template parameters.
HRESULT WriteMenubar(ValueListContext& list, Item& item, ViewProcessContext& context) {
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = parameters.Split();
  if (SUCCEEDED(hr)) hr = SetInplaceTemplateParameters(list, context, parameters);
  if (FAILED(hr)) return hr;
  const WriterScope<IViewValue> scope = VC::EnterWriterScope(context, item.menubar);
  if (FAILED(scope.Result())) return scope.Result();
  const CJuxValue value = parameters;
  return scope->ViewValue(&value);
}

// After the rows: the item's tasks when it has any, else its menu bar when
// the settings ask for one and it holds a control object.
HRESULT WriteTasksOrMenubar(ValueListContext& list, ListOutput& output,
                            ViewProcessContext& context) {
  Item& item = *list.item;
  if (item.task_values.GetCount() != 0) return WriteTasks(item, output, context);
  if (output.menubar_setting && item.menubar.HasBoundValue()) {
    return WriteMenubar(list, item, context);
  }
  return S_OK;
}

}  // namespace

EditableListFlag::EditableListFlag(ViewProcessContext& context, bool editable_item)
    : context_(context), enclosing_(context.context_flag) {
  context.context_flag = editable_item && context.HasDispatcherOption(kEditableListOption);
}

EditableListFlag::~EditableListFlag() { context_.context_flag = enclosing_; }

void BeginListWriterEvent(TimedEvent& timed, const ValueListContext& list,
                          const ViewProcessContext& context) {
  if (!timed.Wanted()) return;
  const auto object = JuxLib::CJuxObject::FromValue(context.object);
  const std::int64_t attribute =
      list.item != nullptr ? static_cast<std::int64_t>(list.item->definition.GetID()) : 0;
  timed.BeginObjects({static_cast<std::int64_t>(object.GetID()),
                      static_cast<std::int64_t>(object.GetClass().GetID()), attribute});
}

std::uint32_t SourceRow(const ValueListContext& list, std::uint32_t position) {
  return position < list.order.size() ? list.order[position] : position;
}

void LoadListSettings(ValueListContext& list) {
  if (list.list_settings.GetValueCount() > 0) return;
  list.FetchItemState();
  list.list_settings = list.state;
}

void SetListKeyParts(ValueListContext& list, ListOutput& output, ViewProcessContext& context) {
  list.key_parts.object =
      CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(context.object).GetIdentification());
  list.key_parts.view =
      list.item != nullptr ? CJuxString::ToAnsiStr(list.item->attribute.GetAddress()) : AnsiStr();
  const bool editable =
      output.inline_editable ||
      (output.editable && (output.settings_changed || IsControlIdPrefixed(context)));
  list.key_parts.edit_mark = editable ? '1' : '0';
}

HRESULT WriteList(ValueListContext& list, ListOutput& output, ViewProcessContext& context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextWrite>();
  BeginListWriterEvent(timed, list, context);
  if (!list.writer) return E_POINTER;
  IListViewWriter& writer = *list.writer.Get();
  LoadListSettings(list);
  ApplyChangeRules(list, output, context);
  SetListKeyParts(list, output, context);
  const EditableListFlag editable_list(context, output.editable);
  list.index_path = FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
  const bool head_flag = output.head_setting && !output.aggregate_attribute;
  const AnsiStr id_path = ListIdPath(context, list.index_path);
  HRESULT hr = writer.BeginList(
      0, static_cast<std::int32_t>(list.group_count), output.option11 ? 1 : 0, id_path.GetChars(),
      output.display_kind.GetChars(), static_cast<std::int32_t>(list.row_count),
      static_cast<std::int32_t>(list.total_count), output.option25 ? 1 : 0, output.option4 ? 1 : 0,
      IsObjectFlagSet(list, context) ? 1 : 0, output.allows_streaming ? 1 : 0,
      output.streamed ? 1 : 0, list.filtered || !output.editable ? 1 : 0);
  if (list.column_menus && SUCCEEDED(hr)) {
    const bool select_tool = output.complex_capable;
    hr = writer.WriteSelectTool(static_cast<std::int32_t>(list.level), select_tool ? 1 : 0);
    if (SUCCEEDED(hr)) hr = writer.EndSelectTool();
    if (SUCCEEDED(hr)) {
      hr = writer.WriteNavigation(
          static_cast<std::int32_t>(list.group_count), static_cast<std::int32_t>(list.row_count),
          static_cast<std::int32_t>(list.total_count), 0, 0, list.filtered ? 1 : 0);
    }
  }
  // A part of a list (a control's answer) carries no head.
  const bool whole = context.value_kind != 7 && !IsControlIdPrefixed(context);
  if (whole && list.item != nullptr && SUCCEEDED(hr)) {
    hr = WriteHeadBranches(*list.item, output, context);
  }
  if (whole && !LeavesOutEmptyHead(list, context) && SUCCEEDED(hr)) {
    hr = WriteHead(list, output, head_flag);
  }
  if (SUCCEEDED(hr)) hr = WriteListRows(list, output, context, false);
  if (SUCCEEDED(hr)) hr = WriteListOverview(list, output, context);
  if (output.allows_streaming && SUCCEEDED(hr)) hr = WriteListStreamingCriteria(list, output);
  if (list.column_menus && list.item != nullptr && SUCCEEDED(hr)) {
    hr = WriteTasksOrMenubar(list, output, context);
  }
  if (SUCCEEDED(hr)) {
    hr = writer.EndList(0, static_cast<std::uint64_t>(list.selection_mode.ToInteger()),
                        list.selection_text.GetChars());
  }
  return hr;
}

HRESULT WriteListOverview(ValueListContext& list, ListOutput& output, ViewProcessContext& context) {
  if (!output.selection_list || list.row_count == 0) return S_OK;
  IListViewWriter& writer = *list.writer.Get();
  const std::uint32_t depth = context.index_count;
  // The overview's own results do not decide the list's.
  DropResult("list overview: begin", writer.BeginOverview());
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < list.row_count && SUCCEEDED(hr); ++i) {
    const std::uint32_t row = SourceRow(list, i);
    hr = PushPathIndex(context, depth, row, nullptr);
    if (FAILED(hr)) break;
    const CJuxValue& value = list.objects[row];
    if (value.GetTag() != JuxLib::JuxTag::kObject) continue;
    const char* text = CJuxString::GetChars(output.row_texts[row]);
    DropResult("list overview: entry",
               writer.WriteOverviewEntry(&value, text, static_cast<std::int32_t>(row)));
  }
  DropResult("list overview: end", writer.EndOverview());
  context.index_count = depth;
  return hr;
}

HRESULT WriteListStreamingCriteria(ValueListContext& list, ListOutput& output) {
  IListViewWriter& writer = *list.writer.Get();
  // Criteria the control cannot take leave the list as it is.
  DropResult("streaming criteria: begin", writer.BeginStreamingCriteria());
  for (const ListColumnOutput& column : output.columns) {
    if (!column.shown) continue;
    const char* view = column.reference_path.GetChars();
    const char* title = column.name.GetChars();
    DropResult("streaming criteria: sort", writer.BeginSortColumn(view, title));
    DropResult("streaming criteria: sort end", writer.EndSortColumn());
    DropResult("streaming criteria: group", writer.BeginGroupColumn(view, title));
    DropResult("streaming criteria: group end", writer.EndGroupColumn());
    DropResult("streaming criteria: filter", writer.BeginFilterColumn(view, title));
    DropResult("streaming criteria: filter end", writer.EndFilterColumn());
  }
  DropResult("streaming criteria: end", writer.EndStreamingCriteria());
  return S_OK;
}

HRESULT WriteListIdents(ValueListContext& list, ListOutput& output) {
  if (!output.HasCards()) return S_OK;
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < list.card_names.GetCount() && SUCCEEDED(hr); ++i) {
    hr = list.writer->WriteListIdent(CJuxString::GetChars(list.card_idents[i]),
                                     CJuxString::GetChars(list.card_names[i]));
  }
  return hr;
}
