// What an ApmParamBlock holds.
#pragma once

#include "telemetry/apm.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct ApmParamBlock {
  std::uint64_t id;  // names the block in the lines of its calls
  std::vector<std::variant<std::int64_t, std::string>> values;
};
