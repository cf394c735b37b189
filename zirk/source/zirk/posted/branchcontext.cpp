/*
 * Copies the set fields of a view result into a dictionary, sending a telemetry event ahead of
 * some of the writes. WriteBranchContext decides field by field, and a ContextWriter makes the
 * writes and remembers the first failure. The application, the command and the branch value depend
 * on each other, and the result's code decides part of that; the other fields are independent.
 */
#include "posted/branchcontext.h"

#include "h/enginetelemetry.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewresult.h"

using JuxLib::CJuxValue;

namespace {

// Taken from the settings of the page event and used for all the events sent here, so they share
// one level.
constexpr std::uint8_t kBranchLevel =
    EngineEventsInternal::SendingWith(kEventBranchPage, kSentSingle).level;

// Looks at presence and not at the value, so page 0 counts as set and is written.
bool IsSet(const CJuxValue& value) {
  return !JuxLib::IsNullValue(value) && !JuxLib::IsEmptyValueList(value);
}

void SendText(EngineEvent event, const CJuxValue& text) {
  // A value without characters is sent as an empty text, so the event still goes out.
  const char* chars = JuxLib::CJuxString::GetChars(text);
  GetEngineTelemetryModule().SendParams(event, kBranchLevel, kTelemetrySingle,
                                        {chars == nullptr ? "" : chars});
}

void SendObject(EngineEvent event, const CJuxValue& value) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  GetEngineTelemetryModule().SendObjects(event, kBranchLevel, kTelemetrySingle,
                                         {object.GetID(), object.GetClass().GetID()});
}

// The writes of one context: each only while every earlier one succeeded.
class ContextWriter {
 public:
  // Keeps a reference, so the dictionary has to outlive the writer.
  explicit ContextWriter(JuxLib::CJuxDictionary& dictionary) : dictionary_(dictionary) {}

  // A one-element list of `value`.
  void Value(const char* key, const CJuxValue& value) {
    List(key, JuxLib::CJuxValueArray::FromValues(&value, 1));
  }
  void List(const char* key, const CJuxValue& list) {
    // After a failure SetEntry is not called again and result_ keeps that first error. Callers can
    // therefore go on without checking each write.
    if (SUCCEEDED(result_)) result_ = dictionary_.SetEntry(key, list);
  }
  HRESULT Result() const { return result_; }

 private:
  JuxLib::CJuxDictionary& dictionary_;
  HRESULT result_ = S_OK;
};

// The branch value goes to "sys_branchvalue" for a branch, a code above
// 5008 and a creation without command.
bool WritesBranchValue(const ViewResult& result) {
  // With kFirstCommand at 5000 and kCommandToggleHelp at 5008, code 3 and code 5020 write the
  // value, 5004 and 5008 do not, and 5002 does so only while the command is null.
  const std::int64_t code = result.code.ToInteger();
  return code < kFirstCommand || code > kCommandToggleHelp ||
         (code == kCommandCreateInList && JuxLib::IsNullValue(result.command));
}

}  // namespace

HRESULT WriteBranchContext(const ViewResult& result, JuxLib::CJuxDictionary& dictionary) {
  ContextWriter writer(dictionary);
  if (IsSet(result.branch_page)) {
    // Sent before the write and without a look at the writer's state, so the event goes out even
    // when an earlier write has failed.
    GetEngineTelemetryModule().SendParams(kEventBranchPage, kBranchLevel, kTelemetrySingle,
                                          {result.branch_page.ToInteger()});
    writer.Value("sys_branchpage", result.branch_page);
  }
  if (IsSet(result.branch_index)) writer.List("sys_branchindex", result.branch_index);
  if (IsSet(result.branch_attributes)) writer.List("sys_branchattr", result.branch_attributes);
  if (IsSet(result.branch_field)) {
    SendText(kEventBranchField, result.branch_field);
    writer.Value("sys_branchfield", result.branch_field);
  }
  if (IsSet(result.query)) writer.Value("sys_query", result.query);
  if (IsSet(result.application)) {
    writer.Value("sys_application", result.application);
    // Written without an IsSet check: with an application, "sys_value" is present even when there
    // is no branch value.
    writer.Value("sys_value", result.branch_value);
  } else {
    if (IsSet(result.command)) {
      SendText(kEventBranchExpression, result.command);
      writer.Value("sys_branchexpr", result.command);
    }
    // Independent of the command above, so a plain branch with both set writes "sys_branchexpr"
    // and "sys_branchvalue".
    if (IsSet(result.branch_value) && WritesBranchValue(result)) {
      writer.Value("sys_branchvalue", result.branch_value);
    }
  }
  if (IsSet(result.object)) {
    SendObject(kEventBranchObject, result.object);
    writer.Value("sys_object", result.object);
  }
  if (IsSet(result.view)) {
    SendObject(kEventBranchView, result.view);
    writer.Value("sys_view", result.view);
  }
  if (IsSet(result.selected_objects)) writer.List("sys_selobjects", result.selected_objects);
  if (IsSet(result.selected_indices)) writer.List("sys_selindices", result.selected_indices);
  if (IsSet(result.selected_column)) writer.Value("sys_selcolumn", result.selected_column);
  if (IsSet(result.container)) {
    SendObject(kEventBranchContainer, result.container);
    writer.Value("sys_container", result.container);
  }
  return writer.Result();
}
