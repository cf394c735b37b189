// The recorder's configuration: the environment, read once per process.
#pragma once

#include <string>

namespace ApmRecorder {

struct Settings {
  std::string file;    // OVT_TELEMETRY_FILE; empty: nothing is recorded
  bool active = true;  // false when OVT_TELEMETRY_ACTIVE is "0"

  static const Settings& Get();
};

}  // namespace ApmRecorder
