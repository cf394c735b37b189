/*
 * Turns the parameter dictionary of one branch into a BranchScope and reports the values that are
 * set as telemetry. The fields are filled first, and the sends afterwards read the converted
 * fields, not the dictionary, so an entry that converts to no value sends nothing. The text and
 * object helpers make that test themselves, while the page number is tested inline.
 */
#include "viewtree/scopes/branchscope.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Looked up at compile time for the page event, but the field, expression, object, view and
// container events are sent with this level too.
constexpr std::uint8_t kBranchLevel =
    EngineEventsInternal::SendingWith(kEventBranchPage, kSentSingle).level;

// A failing Assign goes to DropResult and not to the caller, so one entry that is no usable list
// does not keep the remaining fields from being read.
CJuxValueArray ReadList(const CJuxDictionary& parameters, const char* key, JuxLib::CJuxType type) {
  CJuxValueArray list;
  DropResult("reading a branch parameter list", list.Assign(parameters.GetEntry(key), type));
  return list;
}

void SendText(EngineEvent event, const JuxLib::CJuxString& text) {
  if (!JuxLib::HasValue(text)) return;
  GetEngineTelemetryModule().SendParams(event, kBranchLevel, kTelemetrySingle,
                                        {JuxLib::CJuxString::GetChars(text)});
}

void SendObject(EngineEvent event, const CJuxObject& object) {
  if (!JuxLib::HasValue(object)) return;
  GetEngineTelemetryModule().SendObjects(event, kBranchLevel, kTelemetrySingle,
                                         {object.GetID(), object.GetClass().GetID()});
}

}  // namespace

HRESULT ReadBranchScope(BranchScope& scope, std::int64_t kind, const CJuxDictionary& parameters) {
  const auto entry = [&parameters](const char* key) { return parameters.GetEntryValue(key); };
  scope.kind = JuxLib::CJuxInteger::FromInt64(kind);
  scope.branch_page = JuxLib::CJuxInteger::FromValue(entry("sys_branchpage"));
  scope.branch_indices = ReadList(parameters, "sys_branchindex", JuxLib::CJuxType::INTEGER);
  scope.branch_attributes = ReadList(parameters, "sys_branchattr", JuxLib::CJuxType::AGGREGATE);
  scope.branch_field = JuxLib::CJuxString::FromValue(entry("sys_branchfield"));
  scope.branch_expression = JuxLib::CJuxString::FromValue(entry("sys_branchexpr"));
  scope.query = JuxLib::CJuxString::FromValue(entry("sys_query"));
  // Read with GetEntry and no conversion, so a list entry stays a list: two objects under
  // "sys_selobjects" still count as 2 in the scope.
  scope.value = parameters.GetEntry("sys_value");
  scope.branch_value = parameters.GetEntry("sys_branchvalue");
  scope.object = CJuxObject::FromValue(entry("sys_object"));
  scope.view = CJuxObject::FromValue(entry("sys_view"));
  scope.selected_objects = parameters.GetEntry("sys_selobjects");
  scope.selected_indices = ReadList(parameters, "sys_selindices", JuxLib::CJuxType::INTEGER);
  scope.selected_column = JuxLib::CJuxString::FromValue(entry("sys_selcolumn"));
  scope.container = CJuxObject::FromValue(entry("sys_container"));

  if (JuxLib::HasValue(scope.branch_page)) {
    GetEngineTelemetryModule().SendParams(kEventBranchPage, kBranchLevel, kTelemetrySingle,
                                          {scope.branch_page.ToInteger()});
  }
  SendText(kEventBranchField, scope.branch_field);
  SendText(kEventBranchExpression, scope.branch_expression);
  SendObject(kEventBranchObject, scope.object);
  SendObject(kEventBranchView, scope.view);
  SendObject(kEventBranchContainer, scope.container);
  return S_OK;
}
