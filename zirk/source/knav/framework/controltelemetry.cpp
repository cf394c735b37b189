#include "framework/controltelemetry.h"

#include "h/engineerror.h"
#include "h/loggable.h"

#include <string>

namespace {

// Active from load on; never destroyed, so that a send after unload still
// finds it (inactive).
constinit TelemetryModule controls_module;

// Registers the module on the first control event; its destruction at
// unload is the module's clean-up.
class Registration {
 public:
  Registration() {
    controls_module.Register("Zirk Application Controls");
    RegisterControlEvents(controls_module);
  }
  ~Registration() { controls_module.Unregister(); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

}  // namespace

TelemetryModule& GetControlsTelemetryModule() {
  static Registration registration;
  return controls_module;
}

void RegisterControlEvents(const TelemetryModule& module) {
  for (const ControlEventInfo& info : kControlEvents)
    module.RegisterEvent(info.id, info.name, info.schema);
}

ControlOperationEvents::ControlOperationEvents(ControlEvent event, const char* class_name)
    : timed_(GetControlsTelemetryModule(), event, kTelemetryLevelBranch) {
  timed_.BeginText(class_name);
}

void SendControlTrace(ControlEvent event, const char* text) {
  GetControlsTelemetryModule().SendText(event, kTelemetryLevelBranch, kTelemetrySingle, text);
}

void SendStateValueEvent(ControlEvent event, const char* name, std::string_view state) {
  const TelemetryModule& module = GetControlsTelemetryModule();
  // The digest costs a hash: only when it can go out.
  if (!module.Active()) return;
  const std::string loggable = LoggableSecret(state);
  module.SendParams(event, kTelemetryLevelState, kTelemetrySingle, {name, loggable});
}

HRESULT ReportControlErrorText(const char* message) {
  return ReportModuleError(GetControlsTelemetryModule(), kControlEventError,
                           kTelemetryLevelOperation, message);
}

HRESULT ReportControlError(const WytGuiBase::AnsiStr& message) {
  return ReportControlErrorText(message.GetChars());
}
