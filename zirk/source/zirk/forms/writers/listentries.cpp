// The entries of an item as a list control: the sub-items prepared as its
// columns, a list context prepared over the values, then by the write mode
// the whole list, its rows alone or its aggregation line alone.
#include "forms/listoutput/listoutput.h"
#include "forms/writers/entryparts.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "lists/context/valuelistcontext.h"
#include "lists/loading/attributecount.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/item/itempreparation.h"

#include <string>

namespace {

using JuxLib::CJuxValue;

// The engine's transaction variable that carries the list item's view-mode
// code while its list is prepared.
constexpr std::uint32_t kViewModeCodeVariable = 15;
// The view option that lets lists be selected from.
constexpr std::int64_t kSelectionOption = 18;

bool HasAttributeClass(const Item& item, const JuxLib::CJuxObject& type) {
  return item.definition.GetID() != 0 && item.definition.HasClass(type).ToBoolean();
}

// " / " and the item's caption appended to the context's caption.
void AppendCaption(const Item& item, ViewProcessContext& context) {
  std::string caption(context.caption_text.View());
  if (!caption.empty()) caption += " / ";
  caption += item.caption.View();
  context.caption_text = WytGuiBase::AnsiStr(caption);
}

// A list whose rows only stand in for values the item cannot write: no
// value asked for, a multiple attribute the item cannot write, outside a
// control's answer, unless the item or the user's setting (with option 31)
// refuses it.
bool IsPlaceholderList(const Item& item, const ViewProcessContext& context) {
  if (context.HasValue() || !item.multiple || item.IsWritable() || item.no_placeholder) {
    return false;
  }
  if (IsPageOrControlIdPrefixed(context)) return false;
  return !(HasOption31(item.settings) && ReadUserFlagSetting(context));
}

// The sub-items are prepared for editing when the item is edited, unless
// a placeholder list that prepares placeholders leaves them be.
bool PreparesForEditing(const Item& item, bool placeholder) {
  return item.edit && !(placeholder && item.placeholder_prepare);
}

// The sub-items as the list's columns: an aggregate list whose rows are not
// written as a form, and an object list, prepare them in edit mode 2.
HRESULT PrepareColumnSubItems(Item& item, ViewProcessContext& context, bool for_editing) {
  const bool aggregates = HasAttributeClass(item, *JuxRef_AggregateAttribute());
  const bool edit_mode = (aggregates && !item.value_form && !HasUnreadZoomEntry(context.zoom)) ||
                         HasAttributeClass(item, *JuxRef_ObjectAttribute());
  ItemPreparation preparation;
  preparation.inline_edit = for_editing;
  preparation.edit = item.edit;
  preparation.display_mode = edit_mode ? 2 : 1;
  return PrepareSubItems(item, context, preparation);
}

// A selection list: the view asks for selections (option 18) of a
// writable item that selects, unless its aggregates are edited in place.
bool IsSelectionList(const Item& item, const ViewProcessContext& context, bool for_editing) {
  if (HasAttributeClass(item, *JuxRef_AggregateAttribute()) && for_editing) return false;
  return context.HasDispatcherOption(kSelectionOption) && item.select_flag && item.IsWritable();
}

// The item's view-mode code in the engine's transaction variable 15 for
// the life of the guard, when the item has one.
class ViewModeCodeGuard {
 public:
  ViewModeCodeGuard(JuxLib::CJuxTransaction& transaction, const Item& item)
      : transaction_(transaction), code_(GetValueKindAbbreviation(item.value_kind)) {
    if (*code_ == '\0') return;
    DropResult("the list's view-mode code",
               transaction_.SetVariable(
                   *JuxRef_TxVarEngine(), kViewModeCodeVariable, *JuxRef_String(),
                   JuxLib::CJuxValueArray::FromValue(JuxLib::CJuxString::FromCStr(code_))));
  }
  ~ViewModeCodeGuard() {
    if (*code_ == '\0') return;
    DropResult("the list's view-mode code cleared",
               transaction_.ClearVariable(*JuxRef_TxVarEngine(), kViewModeCodeVariable));
  }
  ViewModeCodeGuard(const ViewModeCodeGuard&) = delete;
  ViewModeCodeGuard& operator=(const ViewModeCodeGuard&) = delete;

 private:
  JuxLib::CJuxTransaction& transaction_;
  const char* code_;
};

// The list's data: none for a list whose attribute starts without rows,
// else its rows; a streamed list counts the values of its attribute.
HRESULT PrepareRows(ValueListContext& list, Item& item, ViewProcessContext& context) {
  HRESULT result = S_OK;
  if (IsObjectFlagSet(list, context)) {
    TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareFilterBasedDataEmpty>();
    BeginListWriterEvent(timed, list, context);
    list.total_count = list.objects.GetCount();
    list.row_count = 0;
  } else {
    result = list.PrepareData(context);
  }
  if (SUCCEEDED(result) && item.IsStreamedList(context)) {
    TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareStreamingData>();
    BeginListWriterEvent(timed, list, context);
    list.total_count = CountAttributeValues(context, context.object, item.definition);
  }
  return result;
}

// The list's preparation steps in order.
HRESULT PrepareList(ValueListContext& list, Item& item, ViewProcessContext& context) {
  HRESULT result = list.PrepareDisplayView(context);
  if (SUCCEEDED(result)) result = list.PrepareParameters(context);
  const ViewModeCodeGuard code(context.transaction, item);
  if (SUCCEEDED(result)) result = list.PrepareColumns(context);
  if (SUCCEEDED(result)) result = PrepareRows(list, item, context);
  return result;
}

// The aggregation line alone, for a list with written rows and no display
// kind code.
HRESULT WriteAggregationsOnly(ValueListContext& list, Item& item, ViewProcessContext& context,
                              const ListOutput& output) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextWriteAggregations>();
  if (timed.Wanted()) timed.BeginObjects({static_cast<std::int64_t>(item.definition.GetID())});
  if (list.row_count == 0 || !output.display_kind.IsEmpty()) return S_OK;
  // The aggregation cells of the columns are written where the aggregation
  // line is built; the line's body frames them.
  HRESULT hr = BeginListBody(context, item.list_view);
  if (SUCCEEDED(hr)) hr = EndListBody(context, item.list_view);
  DropResult("the aggregation line", hr);
  return S_OK;
}

HRESULT WriteListByMode(ValueListContext& list, Item& item, ViewProcessContext& context,
                        ListOutput& output, std::int32_t write_mode) {
  if (write_mode == 2 && list.group_count == 0) {
    return WriteAggregationsOnly(list, item, context, output);
  }
  const WriterScope<IListViewWriter> scope = VC::EnterWriterScope(context, item.list_view);
  if (FAILED(scope.Result())) return scope.Result();
  list.writer = ComPtr<IListViewWriter>(scope.get());
  const HRESULT result = write_mode == 1 ? WriteListRows(list, output, context, true)
                                         : WriteList(list, output, context);
  list.writer = ComPtr<IListViewWriter>();
  return result;
}

}  // namespace

HRESULT Item::WriteValueListEntries(ViewProcessContext& context, std::int32_t level,
                                    const CJuxValue& values, std::int32_t write_mode) {
  TimedEvent timed = TimeEngineOperation<kEventItemWriteValueListEntries>();
  timed.Begin();
  if (context.HasValue()) AppendCaption(*this, context);
  const bool placeholder = IsPlaceholderList(*this, context);
  const bool for_editing = PreparesForEditing(*this, placeholder);
  HRESULT result = PrepareColumnSubItems(*this, context, for_editing);
  if (FAILED(result)) return result;
  if (const HRESULT status = values.GetResult(); FAILED(status) && status != OLE_E_BLANK) {
    return status;
  }
  ValueListContext list(context, *this, static_cast<std::uint32_t>(level), values, &settings);
  result = PrepareList(list, *this, context);
  if (SUCCEEDED(result)) {
    ListOutput output = ListOutputOf(list, context);
    output.placeholder = placeholder;
    output.selection_list = IsSelectionList(*this, context, for_editing);
    result = WriteListByMode(list, *this, context, output, write_mode);
  }
  return result;
}
