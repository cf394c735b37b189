// The list view's default actions: the branches of the list item that the
// engine hands back to the control rather than running them itself. They
// change the customisation and the user's settings, leave parameters in the
// request and may name the application the engine starts next; they write
// no page data.
#include "framework/controlparameters.h"
#include "framework/optionreaders.h"
#include "framework/parameterbranch.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "juxlib/juxruntime.h"
#include "lists/clientobjects.h"
#include "lists/columnsettingsstore.h"
#include "lists/decodeargument.h"
#include "lists/itemcommands.h"
#include "lists/readableapplication.h"
#include "lists/settingskey.h"
#include "lists/xmllistview.h"
#include "wytgui/numbers.h"
#include "wytgui/trace.h"

#include <cstdint>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The part after the first ":"; empty without a colon or when nothing
// follows it.
std::string_view TextAfterColon(std::string_view text) {
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

// Up to `n` times, the first element whose text is `value`'s byte for byte
// (for a value without text, the first element without a value) is deleted.
// True when one is missing or after n deletions; false when a deletion
// fails.
bool RemoveTextFromList(CJuxValueArray& list, const CJuxValue& value, std::uint32_t n) {
  const bool without_text = !JuxLib::HasValue(value);
  const std::string text = CJuxString::ConvertToString(value);
  for (std::uint32_t removed = 0; removed < n; ++removed) {
    std::uint32_t found = JuxLib::kNotFound;
    for (std::uint32_t i = 0, count = list.GetCount(); i < count && found == JuxLib::kNotFound;
         ++i) {
      const bool matches =
          without_text ? !JuxLib::HasValue(list[i])
                       : JuxLib::HasValue(list[i]) && CJuxString::ConvertToString(list[i]) == text;
      if (matches) found = i;
    }
    if (found == JuxLib::kNotFound) return true;
    if (FAILED(list.Delete(found))) return false;
  }
  return true;
}

// A 32-bit decimal; 0 for a text that is none.
std::int32_t DefaultActionNumber(std::string_view text) {
  std::int32_t number = 0;
  if (WytGuiBase::Str2Long(text, number) != 0) number = 0;
  return number;
}

CJuxValue DefaultActionText(std::string_view text) {
  if (text.empty()) return CJuxValue();
  CJuxString value;
  value.AssignSubStr(text);
  return value;
}

bool IsItemCommand(std::string_view action) {
  return action.starts_with("ADD") || action == "COPY" || action == "INSERT" ||
         action == "ITEM_UP" || action == "ITEM_DOWN" || action == "ITEM_DEL";
}

}  // namespace

HRESULT CXMLListView::DoDefault(const CJuxDictionary* request, CJuxValue* event,
                                CJuxValue* application) {
  if (request == nullptr || application == nullptr) return E_POINTER;
  HRESULT status = ResetState(1, 0, nullptr, false, true);
  CJuxValue customization;
  if (FAILED(GetCustomization(&customization))) customization = CJuxValue();
  CJuxDictionary asked = *request;
  const CJuxValue expression = asked.GetEntryValue("sys_branchexpr");
  const std::string action =
      expression.GetType() == JuxLib::CJuxType::STRING ? CJuxString::ToString(expression) : "";
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  if (SUCCEEDED(status)) status = ReadBranchExpression(asked, verb, argument);
  return RunDefaultAction(asked, event != nullptr ? *event : CJuxValue(), customization, action,
                          verb.View(), argument.View(), status, application);
}

HRESULT CXMLListView::RunDefaultAction(CJuxDictionary& request, const CJuxValue& event,
                                       const CJuxValue& customization, std::string_view action,
                                       std::string_view verb, std::string_view argument,
                                       HRESULT status, CJuxValue* application) {
  if (action == "SIMPLE") {
    // Toggled even after a failed reset: its result replaces the status.
    return JuxLib::HasValue(customization) ? ToggleDetailedRows(request, customization) : status;
  }
  if (action.starts_with("VIEW_OPTIONS_QUICK")) {
    const std::string_view key = TextAfterColon(action);
    if (key.empty()) return status;
    *application = JuxLib::CJuxRuntime::GetComponentObject(
        *JuxRef_WebApplication(), "OVTMOSK@1.1001:QuickLoadOptionsApp", true);
    if (SUCCEEDED(status)) {
      status = request.SetEntryValue("loadkey",
                                     JuxLib::CJuxInteger::FromInt64(DefaultActionNumber(key)));
    }
    return status;
  }
  if (action.starts_with("SORT")) {
    return SUCCEEDED(status) ? HandleSortCommand(request, customization, verb, argument) : status;
  }
  if (IsItemCommand(action)) {
    if (FAILED(status)) return status;
    CJuxValueArray rows;
    DropResult("reading the rows of a default action",
               rows.AssignOrEmpty(event, JuxLib::CJuxType::AGGREGATE));
    bool unread_rewrite = false;
    return ExecuteItemCommand(*this, request, rows, customization, action, &unread_rewrite);
  }
  if (action.starts_with("BBAR")) return ChooseButtonBar(request, customization, action, status);
  if (action.starts_with("THUMB_SELECT")) {
    return SUCCEEDED(status) ? ChooseViewKind(request, customization, TextAfterColon(action))
                             : status;
  }
  if (action.starts_with("APPEND_SELECT")) {
    return NameAppendApplication(request, argument, status, application);
  }
  if (action.starts_with("GP")) return ChangeGroupOpenState(request, customization, action, status);
  if (action.starts_with("RESIZE_COLUMN_MANUALLY")) {
    return NameResizeApplication(request, argument, status, application);
  }
  if (action.starts_with("COLUMN_")) {
    if (FAILED(status)) return status;
    std::uint8_t unread_rewrite = 0;
    std::int32_t unread_write_mode = 0;
    return HandleColumnCommand(request, customization, verb, argument, &unread_rewrite,
                               &unread_write_mode);
  }
  return SUCCEEDED(status) ? NameReadableApplication(*this, request, event, application) : status;
}

HRESULT CXMLListView::ToggleDetailedRows(const CJuxDictionary& request,
                                         const CJuxValue& customization) {
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  const bool detailed = settings.GetEntryValue("complex").ToBoolean();
  HRESULT status = settings.SetEntryValue("complex", JuxLib::CJuxBoolean::FromBool(!detailed));
  if (SUCCEEDED(status)) status = SaveListSettings(request, customization);
  return status;
}

HRESULT CXMLListView::ChooseButtonBar(const CJuxDictionary& request, const CJuxValue& customization,
                                      std::string_view action, HRESULT status) {
  const std::string_view setting = TextAfterColon(action);
  if (setting.empty() || !JuxLib::HasValue(customization)) return status;
  CJuxDictionary settings = CJuxDictionary::FromValue(customization);
  if (SUCCEEDED(status)) {
    status = settings.SetEntryValue("showbbar",
                                    JuxLib::CJuxInteger::FromInt64(DefaultActionNumber(setting)));
  }
  if (SUCCEEDED(status)) status = SaveListSettings(request, customization);
  return status;
}

HRESULT CXMLListView::NameAppendApplication(CJuxDictionary& request, std::string_view argument,
                                            HRESULT status, CJuxValue* application) {
  const CJuxObject chosen = ClientNamedObject(*this, argument);
  // The application stores into the object the client names: only one the
  // user may read.
  if (!JuxLib::HasValue(chosen) ||
      !ClientMayUse(*this, chosen, *JuxRef_AccessRead(), "an object to append")) {
    return status;
  }
  if (SUCCEEDED(status) && IsParameterBranch(*this, request)) {
    status = request.SetEntryValue("mosk_parenttype", DefaultActionText("PARAMETERLIST"));
  }
  if (SUCCEEDED(status)) status = request.SetEntryValue("mosk_resultsave", chosen);
  *application = *JuxRef_AppendSelectedObject();
  return status;
}

HRESULT CXMLListView::ChangeGroupOpenState(const CJuxDictionary& request,
                                           const CJuxValue& customization, std::string_view action,
                                           HRESULT status) {
  WytGuiBase::AnsiStr group_verb;
  WytGuiBase::AnsiStr group_key;
  DropResult("splitting a group action", SplitAtColon(action, group_verb, group_key));
  CJuxValue expand;
  GetControlParameter(*this, &expand, WytGuiBase::AnsiStr("ExpandGroups"));
  const bool start_open = expand.ToBoolean();
  const char* const list_name = start_open ? "groupsclosed" : "groups";
  const bool adds = group_verb.View() == (start_open ? "GPRM" : "GPAD");
  if (!JuxLib::HasValue(customization)) return status;

  const std::string branch_field =
      CJuxString::ConvertToString(request.GetEntryValue("sys_branchfield"));
  CJuxValue key;
  DropResult("reading the settings key of a group action", GetSettingsKey(&key, *this, request));
  const std::string settings_key = CJuxString::ConvertToString(key);
  CJuxValue stored;
  FindUserListSetting(GetTransaction(), branch_field, settings_key, list_name, stored);
  CJuxValueArray groups;
  DropResult("reading the user's groups", groups.AssignOrEmpty(stored));
  const CJuxValue group = DefaultActionText(group_key.View());
  if (adds) {
    DropResult("adding a group key", groups.Append(group));
  } else if (!RemoveTextFromList(groups, group, 1)) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtknav",
                          "list %s: a group key could not be removed", GetFieldName());
  }
  if (SUCCEEDED(status)) {
    status = CJuxDictionary::FromValue(customization).SetEntry(list_name, groups);
  }
  DropResult("storing the user's groups",
             StoreUserListSetting(GetTransaction(), branch_field, settings_key, list_name, groups));
  return status;
}

HRESULT CXMLListView::NameResizeApplication(CJuxDictionary& request, std::string_view argument,
                                            HRESULT status, CJuxValue* application) {
  CJuxValue decoded;
  DropResult("decoding a column to resize", DecodeArgument(*this, argument, &decoded));
  const CJuxValue path = CJuxDictionary::FromValue(decoded).GetEntryValue("path");
  // An argument that does not decode names no column: the dialog is not
  // opened on nothing.
  if (path.GetType() != JuxLib::CJuxType::STRING || CJuxString::ToString(path).empty()) {
    return status;
  }
  if (SUCCEEDED(status)) status = request.SetEntryValue("mosk_testattrdef", path);
  *application = *JuxRef_ResizeColumnManually();
  return status;
}
