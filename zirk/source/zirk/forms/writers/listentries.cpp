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

// The kind flags of a sub-item that a narrowed list reads.
constexpr std::int32_t kKindBit1 = 0x2;
constexpr std::int32_t kKindBit2 = 0x4;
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

// The sub-items are prepared for editing when the item is edited and its
// entry setting holds, unless a list that may be shown complex is not (and
// answers no value), or a placeholder list prepares placeholders.
bool PreparesForEditing(const Item& item, const ViewProcessContext& context, bool placeholder) {
  if (!item.edit || !item.entry_setting) return false;
  if (item.complex_capable && !item.complex && !context.HasValue()) return false;
  return !(placeholder && item.placeholder_prepare);
}

// A list of display line items narrows its sub-items in an answer that
// writes a part of a page; so does an aggregate list that may be shown
// complex when a value is asked for and its list setting does not hold.
bool RestrictsSubItems(const Item& item, const ViewProcessContext& context) {
  if ((item.item_mode & Item::kDisplayLineItems) != 0 && IsPageOrControlIdPrefixed(context)) {
    return true;
  }
  return context.HasValue() && !item.list_setting && item.complex_capable &&
         HasAttributeClass(item, *JuxRef_AggregateAttribute());
}

// Whether a sub-item takes part in a narrowed list, by the list's
// continuation flags: a mirror or layout cell only while the list goes on,
// a sub-item without its own continuation not once the list's is stored;
// else the sub-items of kind bit 2 when the continuation is reported, those
// of bit 1 without bit 2 when not.
bool IsIncludedInNarrowedList(const Item& sub_item, bool reported, bool more, bool stored) {
  if (!more && (sub_item.mirror || sub_item.IsLayoutOnly())) return false;
  if (stored && !sub_item.stored_continuation) return false;
  if (reported) return (sub_item.item_mode & kKindBit2) != 0;
  return (sub_item.item_mode & kKindBit2) == 0 && (sub_item.item_mode & kKindBit1) != 0;
}

// The sub-items as the list's columns: an aggregate list whose rows are not
// written as a form, and an object list, prepare them in edit mode 2. A
// narrowed list first sets which of them take part.
HRESULT PrepareColumnSubItems(Item& item, ViewProcessContext& context, bool for_editing,
                              bool restrict) {
  const bool aggregates = HasAttributeClass(item, *JuxRef_AggregateAttribute());
  const bool edit_mode = (aggregates && !item.value_form && !HasUnreadZoomEntry(context.zoom)) ||
                         HasAttributeClass(item, *JuxRef_ObjectAttribute());
  if (restrict) {
    bool more = false;
    bool stored = false;
    const bool reported = item.GetContinuationFlags(context, &more, &stored);
    for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
      node->element->active = IsIncludedInNarrowedList(*node->element, reported, more, stored);
    }
  }
  ItemPreparation preparation;
  preparation.inline_edit = for_editing;
  preparation.edit = item.editable;
  preparation.restrict = item.restricted;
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

// The list through its list view control, by the write mode.
HRESULT WriteListByMode(ValueListContext& list, Item& item, ViewProcessContext& context,
                        ListOutput& output, std::int32_t write_mode) {
  const WriterScope<IListViewWriter> scope = VC::EnterWriterScope(context, item.list_view);
  if (FAILED(scope.Result())) return scope.Result();
  list.writer = ComPtr<IListViewWriter>(scope.get());
  const HRESULT result = WriteListByWriteMode(list, output, context, write_mode);
  list.writer = ComPtr<IListViewWriter>();
  return result;
}

}  // namespace

HRESULT Item::WriteValueListEntries(ViewProcessContext& context, std::int32_t level,
                                    const CJuxValue& values, std::int32_t write_mode) {
  TimedEvent timed = TimeEngineOperation<kEventItemWriteValueListEntries>();
  timed.Begin();
  if (context.HasValue()) AppendCaption(*this, context);
  const bool restrict = RestrictsSubItems(*this, context);
  const bool placeholder = IsPlaceholderList(*this, context);
  const bool for_editing = PreparesForEditing(*this, context, placeholder);
  HRESULT result = PrepareColumnSubItems(*this, context, for_editing, restrict);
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
