// The controls' telemetry module "Zirk Application Controls", apart from the
// engine's module, and the rules by which controls send its events:
//   - a control operation sends begin (with the sending class's name) and end
//     at level 70, only when the calling thread has an active context at that
//     level when the operation starts;
//   - the state values of a page or control container go out at level 50
//     whenever the module is active, their texts only in loggable form;
//   - a control error goes out as event 418 (level 60, kind 16) with the
//     message, and the kernel sees the engine's generic error object.
//
//   HRESULT CXMLPage::EnterDocument(...) {
//     ControlOperationEvents events(kControlEventEnterDocument, "CXMLPage");
//     ...
//     if (failed) return ReportControlErrorText("no page scope");
//   }
#pragma once

#include "com/hresult.h"
#include "h/telemetrymodule.h"
#include "h/timedevent.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

enum ControlEvent : std::uint32_t {
  kControlEventViewValue = 400,
  kControlEventEditValue = 401,
  kControlEventViewQuery = 402,
  kControlEventEditQuery = 403,
  kControlEventReadValue = 404,
  kControlEventReadQuery = 405,
  kControlEventDoDefault = 406,
  kControlEventListEnter = 407,
  kControlEventListLeave = 408,
  kControlEventValueEnter = 409,
  kControlEventValueLeave = 410,
  kControlEventEnterDocument = 411,
  kControlEventLeaveDocument = 412,
  kControlEventViewEnter = 413,
  kControlEventViewLeave = 414,
  kControlEventLeaveDocumentStateValue = 415,
  kControlEventControlContainerLeave = 416,
  // Sent, never registered.
  kControlEventError = 418,
};

struct ControlEventInfo {
  ControlEvent id;
  const char* name;
  const char* schema;  // null: no parameters
};

// The registered events, in id order.
inline constexpr const char* kStateValueSchema = "name{ovt:name};value{ovt:name}";
inline constexpr ControlEventInfo kControlEvents[] = {
    {kControlEventViewValue, "ViewValue", nullptr},
    {kControlEventEditValue, "EditValue", nullptr},
    {kControlEventViewQuery, "ViewQuery", nullptr},
    {kControlEventEditQuery, "EditQuery", nullptr},
    {kControlEventReadValue, "ReadValue", nullptr},
    {kControlEventReadQuery, "ReadQuery", nullptr},
    {kControlEventDoDefault, "DoDefault", nullptr},
    {kControlEventListEnter, "ListEnter", nullptr},
    {kControlEventListLeave, "ListLeave", nullptr},
    {kControlEventValueEnter, "ValueEnter", nullptr},
    {kControlEventValueLeave, "ValueLeave", nullptr},
    {kControlEventEnterDocument, "EnterDocument", nullptr},
    {kControlEventLeaveDocument, "LeaveDocument", nullptr},
    {kControlEventViewEnter, "ViewEnter", nullptr},
    {kControlEventViewLeave, "ViewLeave", nullptr},
    {kControlEventLeaveDocumentStateValue, "LeaveDocumentStateValue", kStateValueSchema},
    {kControlEventControlContainerLeave, "ControlContainerLeave", kStateValueSchema},
};

// The controls' module. Its first call in the process registers the module
// and its events (concurrent first calls wait for it) and arranges the
// module's unregistration at unload.
TelemetryModule& GetControlsTelemetryModule();

// Registers the events of kControlEvents with `module`, in id order, while
// the module stays active.
void RegisterControlEvents(const TelemetryModule& module);

// The begin and end events of one control operation, for the scope of the
// object. Whether they go out is decided at construction.
class ControlOperationEvents {
 public:
  ControlOperationEvents(ControlEvent event, const char* class_name);
  ControlOperationEvents(const ControlOperationEvents&) = delete;
  ControlOperationEvents& operator=(const ControlOperationEvents&) = delete;

 private:
  TimedEvent timed_;
};

// One event of kind 0 at level 70 with `text`, whether or not a context is
// active (the view container's trace of its value).
void SendControlTrace(ControlEvent event, const char* text);

// One state value of a page or control container (`name` such as "State S1"):
// the name, then the loggable form of `state` (h/loggable.h), never the text
// itself, which is a state-service key or a serialised state.
void SendStateValueEvent(ControlEvent event, const char* name, std::string_view state);

// Sends event 418 with `message` and sets the thread's kernel error to the
// engine's generic error object (the message is not part of it); returns its
// code, a failure also when the telemetry library is missing.
[[nodiscard]] HRESULT ReportControlErrorText(const char* message);
[[nodiscard]] HRESULT ReportControlError(const WytGuiBase::AnsiStr& message);
