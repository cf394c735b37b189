#include "h/engineerror.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"

#include <cstdint>

namespace {

void SendError(const TelemetryModule& module, std::uint32_t event, std::uint8_t level,
               const char* message) {
  // No error message object: its identity is 0.
  module.SendParams(event, level, kTelemetryError,
                    {std::int64_t{0}, message != nullptr ? message : ""});
}

}  // namespace

HRESULT ReportEngineErrorText(const char* message) {
  return ReportModuleError(GetEngineTelemetryModule(), kEventTraceError,
                           ErrorLevel(kEventTraceError), message);
}

HRESULT ReportModuleError(const TelemetryModule& module, std::uint32_t event, std::uint8_t level,
                          const char* message) {
  SendError(module, event, level, message);
  return JuxLib::RaiseKernelError(JuxId_ErrEngine);
}

HRESULT ReportServerFault(const char* message) {
  SendError(GetEngineTelemetryModule(), kEventTraceError, ErrorLevel(kEventTraceError), message);
  return JuxLib::RaiseKernelError(JuxId_ErrServerFault);
}

HRESULT ReportEngineError(const WytGuiBase::AnsiStr& message) {
  return ReportEngineErrorText(message.GetChars());
}
