#include "appstate/statetelemetry.h"

#include "h/enginetelemetry.h"
#include "h/loggable.h"

#include <string>

void LogStateValue(CZIRKControl*, std::string_view name, std::string_view value) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  if (!module.Records()) return;
  const std::string name_text(name);
  module.SendParams(kEventLogStateValue, kTelemetryLevelState, kTelemetrySingle,
                    {name_text, LoggableSecret(value)});
}

HRESULT LogStateValues(CZIRKControl* control, std::string_view s2, std::string_view s3,
                       std::string_view s4, std::string_view s5) {
  LogStateValue(control, "s2 (State S2)", s2);
  LogStateValue(control, "s3 (State S3)", s3);
  LogStateValue(control, "s4 (State S4)", s4);
  LogStateValue(control, "s5 (State S5)", s5);
  return S_OK;
}

void SendCountsEvent(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                     std::uint32_t first, std::uint32_t second, std::string_view secret) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  if (!module.Records()) return;
  module.SendParams(event, level, kind, {first, second, LoggableSecret(secret)});
}
