#include "h/enginetelemetry.h"

namespace {

// Active from load on; never destroyed, so that a send after unload still
// finds it (inactive).
constinit TelemetryModule engine_module;

}  // namespace

TelemetryModule& GetEngineTelemetryModule() {
  static TelemetryRegistration registration(engine_module, [](TelemetryModule& module) {
    module.Register("Zirk Application");
    RegisterTelemetryEvents(module);
  });
  return registration.Module();
}

void RegisterTelemetryEvents(const TelemetryModule& module) {
  for (const EngineEventInfo& info : kEngineEvents)
    module.RegisterEvent(info.id, info.name, info.schema);
}
