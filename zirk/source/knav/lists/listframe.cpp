// The list's frame: the List element (or the ListPart of a partial answer)
// with the presentation switches of the list, the tips over it, and the
// selection at its end.
#include "framework/controlparameters.h"
#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "h/listcolumnsettings.h"
#include "h/viewkind.h"
#include "juxlib/juxruntime.h"
#include "lists/columnrecords.h"
#include "lists/fixedcolumns.h"
#include "lists/listtips.h"
#include "lists/thumbnailsize.h"
#include "lists/writerarguments.h"
#include "lists/xmllistview.h"

#include <string_view>

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using ListWriterArguments::Int;
using ListWriterArguments::Text;

namespace {

// The value behind this number is read in two ways by DecideShowIcon: a page view wants it to
// equal 1, while without a view kind its mere presence is enough.
constexpr std::int32_t kPropertyShowIcon = 6;
constexpr std::int32_t kOptionEmptyListTip = 16;

// A string_view must not be built from a null pointer, so null becomes the empty text, which
// DecideShowIcon takes as having no view kind.
std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

bool IsPageView(std::string_view view_kind) { return view_kind == "co" || view_kind == "pg"; }

// A request that answers with an element value sets it on the open element;
// one that is absent sets nothing.
HRESULT SetListAttribute(IElementStackService* stack, std::uint8_t attribute,
                         const ElementValue& value) {
  // Checked before the value, so a missing stack fails even for a value that would have written
  // nothing.
  if (stack == nullptr) return E_UNEXPECTED;
  return ListWriterArguments::IsAbsent(value) ? S_OK : stack->SetAttribute(attribute, value);
}

}  // namespace

// The element stays open for EndList. From WriteList on, hr holds the first failure of the chain:
// later attributes are skipped after it, apart from the hidden rows, while the icon switch, the
// column settings and the tips are still worked out.
HRESULT CXMLListView::BeginList(std::int32_t list_part, std::int32_t group_count,
                                std::int32_t option11, const char* control_id,
                                const char* view_kind, std::int32_t row_count,
                                std::int32_t value_count, std::int32_t option25,
                                std::int32_t option4, std::int32_t allow_empty_tip,
                                std::int32_t streaming, std::int32_t streaming_large,
                                std::int32_t args_flag) {
  Reset();
  // A partial answer returns before DecideShowIcon, so show_icon keeps what an earlier full list
  // decided. The remaining arguments have no effect on a part.
  if (list_part != 0) return WriteElement(ListElem::kListPart, nullptr, {});
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const auto definition = CJuxObject::FromValue(attribute_definition);
  const JuxLib::CJuxString name = definition.GetName(transaction);
  const JuxLib::CJuxString address = definition.GetAddress();
  const WytGuiBase::AnsiStr arguments = ListArguments(args_flag != 0);
  const ThumbnailSize thumbnail = GetThumbnailSize(transaction);
  HRESULT hr =
      WriteList(ElementValue::FromString(name), ElementValue::FromString(address), Text(control_id),
                Int(group_count), ElementValue::FromAnsiStr(arguments), Text(view_kind),
                Int(thumbnail.width), Int(thumbnail.height), ElementValue::Boolean(option25 != 0));
  IElementStackService* stack = ListSchema::GetElementStack();
  // With 25 values and 10 rows the attribute becomes 15; with equal counts it is not written.
  if (row_count < value_count) {
    // Set whatever the running result, as the client counts the rows left
    // out from it.
    DropResult("list frame: hidden rows",
               SetListAttribute(stack, ListAttr::kHiddenrows, Int(value_count - row_count)));
  }
  // Has to run before ListFlags, because the flags attribute carries the icon switch as value 32.
  DecideShowIcon(TextOf(view_kind));
  const ListFrameSwitches switches{.option11 = option11 != 0,
                                   .option25 = option25 != 0,
                                   .option4 = option4 != 0,
                                   .allow_empty_tip = allow_empty_tip != 0,
                                   .streaming = streaming != 0,
                                   .streaming_large = streaming_large != 0};
  bool table_based = false;
  // hr goes in and comes back, so column_list is filled even after a failed write and the earlier
  // failure is still the one reported.
  hr = ApplyColumnSettings(view_kind, hr, &table_based);
  if (SUCCEEDED(hr)) {
    hr = SetListAttribute(stack, ListAttr::kFlags, Int(ListFlags(switches, table_based)));
  }
  if (SUCCEEDED(hr)) hr = SetListAttribute(stack, ListAttr::kBehavior, Int(ListBehavior(switches)));
  if (SUCCEEDED(hr)) hr = WriteSlideInterval();
  if (SUCCEEDED(hr) && HasRowContextMenus(view_kind, row_count)) {
    hr = WriteRowContextMenus(row_count);
  }
  // Stands outside the chain of hr checks: tips are written after a failed attribute too, and they
  // cannot change the result.
  WriteFrameTips(value_count, row_count, switches.allow_empty_tip);
  return hr;
}

// Both selection attributes go on the List element that BeginList left open, so whatever is
// written in between must have closed its own elements. A ListPart carries no selection and is
// just closed.
HRESULT CXMLListView::EndList(std::int32_t list_part, std::uint64_t selection_type,
                              const char* full_selection) {
  if (list_part != 0) return CmGen::CloseSchemaElement(*this);
  Reset();
  IElementStackService* stack = ListSchema::GetElementStack();
  HRESULT hr = SetListAttribute(stack, ListAttr::kSelectiontype,
                                Int(static_cast<std::int32_t>(selection_type)));
  if (SUCCEEDED(hr)) {
    hr = SetListAttribute(stack, ListAttr::kFullselectionstring, Text(full_selection));
  }
  return FAILED(hr) ? hr : CmGen::CloseSchemaElement(*this);
}

// The first source that applies decides. A value list never shows icons. With a view kind, the
// context property alone counts, and just for page views. Without one the order is the "ShowIcon"
// parameter, then the presence of the property, then the configuration.
void CXMLListView::DecideShowIcon(std::string_view view_kind) {
  // Cleared first, so each early return below means no icon and not the answer of an earlier list.
  show_icon = 0;
  if (is_object_list == 0) return;
  CJuxValue property;
  if (!view_kind.empty()) {
    // The view scope's properties are texts, which count as 0.
    if (IsPageView(view_kind) && GetContextProperty(kPropertyShowIcon, &property) == S_OK) {
      // The integer 1 and true switch the icon on; the text "1" counts as 0 and leaves it off.
      show_icon = property.ToInteger() == 1 ? 1 : 0;
    }
    // Returning here keeps the parameter and the configuration out of it for a given view kind,
    // even when the property is missing.
    return;
  }
  const CJuxValue parameter = GetParameterEntry(GetCombinedParameters(), "ShowIcon");
  if (IsGivenParameter(parameter)) {
    // A given false ends the search as well, so it overrides a present property and a configured
    // true.
    show_icon = parameter.ToBoolean() ? 1 : 0;
  } else if (GetContextProperty(kPropertyShowIcon, &property) == S_OK) {
    // The value is not looked at: a property holding the text "0" still switches the icon on.
    show_icon = 1;
  } else {
    CJuxValue configured;
    const HRESULT read = ObjectCallAction_GetConfigurationValue(
        *JuxRef_DefaultWebConfiguration(), GetTransaction(), *JuxRef_listobjecticons(), configured);
    if (SUCCEEDED(read) && JuxLib::HasValue(configured)) show_icon = configured.ToBoolean() ? 1 : 0;
  }
}

HRESULT CXMLListView::ApplyColumnSettings(const char* view_kind, HRESULT hr, bool* table_based) {
  CJuxValue customization;
  // Without a customization dictionary, column_list and table_based stay as they were and hr
  // passes through unchanged.
  if (FAILED(GetCustomization(&customization)) || !customization.IsDictionary()) return hr;
  const auto entries = JuxLib::CJuxDictionary::FromValue(customization);
  JuxLib::CJuxAggregate settings;
  // The reader finds the settings or leaves them blank; it does not fail.
  DropResult("list frame: column settings",
             GetColumnSettings(GetTransaction(), entries, "", attribute_definition, settings));
  const JuxLib::CJuxAggregate view_entry =
      FindViewKindEntry(settings.GetAttribute(*JuxRef_displaymodes()),
                        JuxLib::CJuxEnum::FromInt64(ParseViewKind(TextOf(view_kind))), nullptr);
  const CJuxValue columns = settings.GetAttribute(*JuxRef_viewcolumns());
  column_list = JuxLib::CJuxValueArray();
  // Columns that cannot be taken leave the list without columns.
  DropResult("list frame: columns", column_list.AssignOrEmpty(columns));
  IElementStackService* stack = ListSchema::GetElementStack();
  // Replaces the thumbsize that WriteList set from option 25. Without an entry for this view kind,
  // that first value stands.
  if (JuxLib::HasValue(view_entry) && SUCCEEDED(hr)) {
    const std::int64_t size = AggregateGetInteger_modethumbsize(view_entry).ToInteger();
    hr = SetListAttribute(stack, ListAttr::kThumbsize, Int(static_cast<std::int32_t>(size)));
  }
  if (CanFixColumns(*this, JuxLib::CJuxString::FromCStr(view_kind))) {
    const CJuxValue fixed = FindFixedColumnIndex(columns);
    // Tested for presence and not against zero, because 0 is a valid index: it fixes the first
    // column.
    if (JuxLib::HasValue(fixed) && SUCCEEDED(hr)) {
      hr = SetListAttribute(stack, ListAttr::kFixedcolidx,
                            Int(static_cast<std::int32_t>(fixed.ToInteger())));
    }
  }
  const CJuxValue stored = entries.GetEntryValue("tablebased");
  // The flag overrules the stored switch; without a stored value the caller's false remains.
  if ((GetFlags() & kFlagNoTableBased) == 0 && JuxLib::HasValue(stored)) {
    *table_based = stored.ToBoolean();
  }
  return hr;
}

HRESULT CXMLListView::WriteSlideInterval() {
  GetContextNumber();
  const JuxLib::CJuxInteger interval = ObjectGetInteger_slideinterval(
      JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), GetTransaction());
  // No interval is a normal case: the attribute is left out and the chain in BeginList goes on.
  if (!JuxLib::HasValue(interval)) return S_OK;
  return SetListAttribute(ListSchema::GetElementStack(), ListAttr::kSlideinterval,
                          Int(static_cast<std::int32_t>(interval.ToInteger())));
}

void CXMLListView::WriteFrameTips(std::int32_t value_count, std::int32_t row_count,
                                  bool allow_empty_tip) {
  const std::uint64_t flags = GetFlags();
  const bool detailed = (flags & kFlagDetailedTips) != 0;
  const CJuxValue& current = GetCurrentObject();
  // No values at all is always empty. Four values with no rows shown count as empty just when
  // allow_empty_tip is set.
  const bool empty = value_count == 0 || (row_count == 0 && allow_empty_tip);
  if (empty && HasDispatcherOption(kOptionEmptyListTip).ToBoolean()) {
    GetContextNumber();
    // Without a current object the tip is asked of the current user.
    const CJuxObject target = JuxLib::HasValue(current) ? CJuxObject::FromValue(current)
                                                        : JuxLib::CJuxRuntime::GetCurrentUser();
    CJuxValue title;
    CJuxValue lines = JuxLib::CJuxValueArray();
    // A tip the kernel does not give is no tip; the list stands without it.
    DropResult("list frame: empty list tip",
               ObjectCallAction_GetEmptyListTip(
                   target, GetTransaction(), attribute_definition, title, lines,
                   JuxLib::CJuxBoolean::FromBool((flags & kFlagOption50) != 0),
                   JuxLib::CJuxBoolean::FromBool(allow_empty_tip)));
    // Without detailed tips the title survives and the lines are thrown away.
    if (!detailed) lines = JuxLib::CJuxValueArray();
    WriteBackgroundTip(*this, title, lines);
  }
  // Independent of the check above, so an empty list can get both tips, the background tip first.
  if (detailed) {
    CJuxValue title;
    CJuxValue lines = JuxLib::CJuxValueArray();
    DropResult("list frame: head tip",
               ObjectCallAction_GetListHeadTip(CJuxObject::FromValue(current), GetTransaction(),
                                               attribute_definition, title, lines));
    WriteHeadTip(*this, title, lines);
  }
}
