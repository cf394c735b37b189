#include "framework/controltelemetry.h"

#include "h/engineerror.h"
#include "h/loggable.h"

#include <string>

namespace {

// Active from load on; never destroyed, so that a send after unload still
// finds it (inactive).
constinit TelemetryModule controls_module;

}  // namespace

TelemetryModule& GetControlsTelemetryModule() {
  static TelemetryRegistration registration(controls_module, [](TelemetryModule& module) {
    module.Register("Zirk Application Controls");
    RegisterControlEvents(module);
  });
  return registration.Module();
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
