// An item's value on the page, by its value mode: its embedded form page,
// its control (one value, a base list of values, or the entries of its
// sub-items as a flat view or a list), its text handed back, or a summary
// of many values.
#include "forms/writers/entryparts.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/fmtargs.h"
#include "h/indexpath.h"
#include "h/juxrefs.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/containers/writercalls.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"
#include "viewtree/history/objectversion.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemvaluecalls.h"
#include "viewtree/item/scopeoperations.h"
#include "viewtree/tree/fieldlocator.h"
#include "viewtree/tree/page.h"

#include <algorithm>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

// The text the text modes hand back: a string, looked for through a list
// of one; no text for anything else.
void TakeText(const CJuxValue& value, AnsiStr* text) {
  if (text == nullptr) return;
  const CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() == JuxLib::JuxTag::kString) {
    *text = AnsiStr(JuxLib::CJuxString::GetChars(scalar));
  } else if (scalar.GetTag() == JuxLib::JuxTag::kInteger) {
    *text = AnsiStr(std::to_string(scalar.ToInteger()));
  } else {
    text->Release();
  }
}

// The status of a value that must be set to be written as entries.
HRESULT EntriesStatus(const CJuxValue& value) {
  if (value.IsArray()) return S_OK;
  if (JuxLib::HasValue(value)) return S_OK;
  const HRESULT status = value.GetResult();
  return FAILED(status) ? status : OLE_E_BLANK;
}

// The kernel's summary of many values: the display text of the path's last
// attribute on the object its other steps lead to; unset when a step is
// an aggregate attribute or leads nowhere.
CJuxValue KernelSummary(const Item& item, const ViewProcessContext& context) {
  const CJuxValueArray& definitions = item.attribute_path.definitions;
  const std::uint32_t count = definitions.GetCount();
  if (count == 0) return CJuxValue();
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto definition = JuxLib::CJuxObject::FromValue(definitions[i]);
    if (definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) return CJuxValue();
  }
  CJuxValue object = context.object;
  for (std::uint32_t i = 0; i + 1 < count && JuxLib::HasValue(object); ++i) {
    const auto definition = JuxLib::CJuxObject::FromValue(definitions[i]);
    object =
        JuxLib::CJuxObject::FromValue(object).GetAttributeValue(context.transaction, definition, 0);
  }
  if (object.GetTag() != JuxLib::JuxTag::kObject || !JuxLib::HasValue(object)) return CJuxValue();
  CJuxValue summary;
  const JuxLib::CJuxResult result = ObjectCallAction_ListViewAction(
      JuxLib::CJuxObject::FromValue(object), context.transaction, definitions[count - 1], summary,
      CJuxValue(), CJuxValue(), CJuxValueArray(), CJuxValue(), CJuxValue());
  DropResult("the kernel's summary of a value list", result.GetStatus());
  return summary;
}

// The engine's transaction boolean that shows every value read-only.
constexpr std::uint32_t kValueWriterDisplayOnlyVariable = 17;

bool IsDisplayOnly(const ViewProcessContext& context) {
  return context.transaction
      .GetVariable(*JuxRef_TxVarEngine(), kValueWriterDisplayOnlyVariable, *JuxRef_Boolean())
      .ToBoolean();
}

HRESULT WriteFormPageValue(Item& item, ViewProcessContext& context, const CJuxValue& value) {
  // The page shows the value's object; the page's items read the object of
  // the context.
  const CJuxValue saved_object = context.object;
  context.object = value.Scalar();
  const HRESULT result =
      item.form_page->WriteItems(context, item.flat_view, item.edit, false, nullptr, &item);
  context.object = saved_object;
  return result;
}

HRESULT WriteContainerValues(Item& item, ViewProcessContext& context, const CJuxValue& value,
                             bool display_only) {
  if (const HRESULT status = EntriesStatus(value); FAILED(status)) return status;
  const CJuxValueArray values = ValueList(value);
  HRESULT result = item.LoadValues(context, values);
  const std::uint32_t extra = item.edit && item.empty_entry ? 1 : 0;
  if (!item.edit && values.GetCount() == 0) return S_OK;
  if (FAILED(result)) return result;
  result = CallWriter(context, item.base_list, &IListWriter::ListEnter);
  const std::uint32_t depth = context.index_count;
  for (std::uint32_t i = 0; i < values.GetCount() + extra && SUCCEEDED(result); ++i) {
    result = PushPathIndex(context, depth, i, nullptr);
    if (SUCCEEDED(result)) result = CallWriter(context, item.base_list, &IListWriter::ValueEnter);
    if (SUCCEEDED(result)) {
      const CJuxValue entry = i < values.GetCount() ? CJuxValue(values[i]) : CJuxValue();
      result = item.WriteControlValue(context, entry, false, display_only);
    }
    if (SUCCEEDED(result)) result = CallWriter(context, item.base_list, &IListWriter::ValueLeave);
  }
  if (SUCCEEDED(result)) result = CallWriter(context, item.base_list, &IListWriter::ListLeave);
  context.index_count = std::min(context.index_count, depth);
  return result;
}

// The entries step: a flat view of the sub-items for a value form or a
// zoomed request, else a list control.
HRESULT WriteEntries(Item& item, ViewProcessContext& context, std::int32_t level,
                     const CJuxValue& value, std::int32_t write_mode) {
  TimedEvent timed = TimeEngineOperation<kEventItemWriteValueEntries>();
  timed.Begin();
  const HRESULT loaded = item.LoadValues(context, ValueList(value));
  if (FAILED(loaded)) return loaded;
  if (item.value_form || HasUnreadZoomEntry(context.zoom)) {
    return item.WriteValueFlatEntries(context, level, value);
  }
  return item.WriteValueListEntries(context, level, value, write_mode);
}

HRESULT WriteControlModeValue(Item& item, ViewProcessContext& context, std::int32_t level,
                              const CJuxValue& value, std::int32_t write_mode, bool display_only) {
  if (item.HasFeededListControl()) {
    return item.WriteControlValue(context, value, false, display_only);
  }
  if (item.HasChildrenWithoutText()) return WriteEntries(item, context, level, value, write_mode);
  // A dashboard on a form page shows the value whole, also a container's.
  if (item.value_container && !HasDashboardDefinition(item.control_writer, kFormPageUsage)) {
    return WriteContainerValues(item, context, value, display_only);
  }
  return item.WriteControlValue(context, value, false, display_only);
}

HRESULT WriteSummaryValue(Item& item, ViewProcessContext& context, const CJuxValue& value,
                          AnsiStr* text, bool display_only) {
  const CJuxValueArray values = ValueList(value);
  const std::uint32_t count = values.GetCount();
  if (count == 0) return S_OK;
  if (count == 1) return item.WriteControlValue(context, values[0], true, display_only);
  CJuxValue summary = KernelSummary(item, context);
  HRESULT result = S_OK;
  if (!JuxLib::HasValue(summary)) {
    result = item.WriteControlValue(context, values[0], true, display_only);
    summary = JuxLib::CJuxString::FromCStr(
        FmtArgs(JuxStringRef_StrValueCount(), {std::string_view(""), std::int64_t{count}})
            .GetChars());
  }
  if (text != nullptr && JuxLib::HasValue(summary)) TakeText(summary, text);
  return result;
}

// The value through the control's read-only, edit or view rendering.
HRESULT RenderControlValue(Item& item, ViewProcessContext& context, const CJuxValue& value,
                           bool view_only, bool display_only) {
  VCControlWriter& control = item.control_writer;
  if (display_only) {
    const HRESULT created = control.EnsureCreated(context, 1);
    if (FAILED(created)) return created;
    if (control.view_value_read_only) {
      const WriterScope<IViewValueReadOnly> scope(context, control.view_value_read_only.Get(),
                                                  control.template_itf.Get(),
                                                  control.template_branch.Get(), created);
      return scope->ViewValueReadOnly(&value);
    }
    return ShowValueReadOnly(context, control, &value);
  }
  if (!view_only && item.edit) {
    // The posted field of the value is named by its index path.
    const AnsiStr field_name =
        FormatIndexPath(context.index_entries.data(), context.index_count, 0, '_');
    return EditValue(context, control, &value, field_name.GetChars());
  }
  return ShowValueReadOnly(context, control, &value);
}

}  // namespace

HRESULT Item::WriteValue(ViewProcessContext& context, std::int32_t level, const CJuxValue& value,
                         std::int32_t write_mode, AnsiStr* text) {
  TimedEvent timed = TimeEngineOperation<kEventItemWriteValue>();
  timed.Begin();
  // Controls that call back into the engine meet the item as their scope.
  const ViewPageScope current(context, this);
  const bool display_only = IsDisplayOnly(context);
  if (context.app_view != nullptr) LocateItemFields(*context.app_view, context, *this);
  if (form_page != nullptr) return WriteFormPageValue(*this, context, value);
  if (!readable) return S_OK;
  switch (value_mode) {
    case kControlValue:
      return WriteControlModeValue(*this, context, level, value, write_mode, display_only);
    case kTextValue:
    case kRawTextValue:
      TakeText(value, text);
      return S_OK;
    case kSummaryValue:
      return WriteSummaryValue(*this, context, value, text, display_only);
    default:
      return S_OK;
  }
}

HRESULT Item::WriteControlValue(ViewProcessContext& context, const CJuxValue& value, bool view_only,
                                bool display_only) {
  CJuxValue shown = value;
  if (value.GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(value)) {
    CJuxValueArray versions = CJuxValueArray::FromObject(value);
    CJuxValue selection;
    const AnsiStr key =
        JuxLib::CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(value).GetAddress());
    const HRESULT resolved =
        ResolveObjectVersions(context, key.GetChars(), versions, CJuxValue(), selection);
    if (FAILED(resolved)) return resolved;
    if (versions.GetCount() != 0) shown = versions[0];
  }
  // The control's own failure leaves the value out of the page, traced.
  DropResult("writing a value through the item's control",
             RenderControlValue(*this, context, shown, view_only, display_only));
  return S_OK;
}
