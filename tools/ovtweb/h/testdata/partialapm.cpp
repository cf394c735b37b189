// A telemetry library that has only the untimed argument and parameter
// events, and tells the tests which calls reached it.
#include "telemetry/apm.h"

#include <string>

namespace {

std::string calls;

void Record(const char* call, uint32_t event) {
  calls += call;
  calls += ' ';
  calls += std::to_string(event);
  calls += '\n';
}

}  // namespace

extern "C" {

void APMEventArgs(uint32_t, uint32_t event, uint8_t, uint8_t, uint8_t, const uint8_t*,
                  const int64_t*, uint32_t) {
  Record("APMEventArgs", event);
}

void APMEventParam(uint32_t, uint32_t event, uint8_t, uint8_t, const ApmParamBlock*) {
  Record("APMEventParam", event);
}

// One line "<entry point> <event>" per call so far.
const char* PartialApmCalls() { return calls.c_str(); }

}  // extern "C"
