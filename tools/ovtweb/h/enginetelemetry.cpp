#include "h/enginetelemetry.h"

namespace {

// Active from load on; never destroyed, so that a send after unload still
// finds it (inactive).
constinit TelemetryModule engine_module;

// Registers the module on the engine's first event; its destruction at
// unload is the module's clean-up.
class Registration {
 public:
  Registration() {
    engine_module.Register("Zirk Application");
    RegisterTelemetryEvents(engine_module);
  }
  ~Registration() { engine_module.Unregister(); }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
};

}  // namespace

TelemetryModule& GetEngineTelemetryModule() {
  static Registration registration;
  return engine_module;
}

void RegisterTelemetryEvents(const TelemetryModule& module) {
  for (const EngineEventInfo& info : kEngineEvents)
    module.RegisterEvent(info.id, info.name, info.schema);
}
