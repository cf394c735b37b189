#include "telemetry/settings.h"

#include <cstdlib>
#include <string_view>

namespace ApmRecorder {
namespace {

Settings Read() {
  Settings settings;
  if (const char* file = std::getenv("OVT_TELEMETRY_FILE")) settings.file = file;
  const char* active = std::getenv("OVT_TELEMETRY_ACTIVE");
  settings.active = !active || std::string_view(active) != "0";
  return settings;
}

}  // namespace

const Settings& Settings::Get() {
  // Never destroyed: threads may still record while the process exits.
  static const Settings& settings = *new Settings(Read());
  return settings;
}

}  // namespace ApmRecorder
