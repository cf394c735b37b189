#include "h/engineerror.h"

#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"

#include <cstdint>

HRESULT ReportEngineErrorText(const char* message) {
  // No error message object: its identity is 0.
  GetEngineTelemetryModule().SendParams(kEventTraceError, ErrorLevel(kEventTraceError),
                                        kTelemetryError,
                                        {std::int64_t{0}, message != nullptr ? message : ""});
  return JuxLib::RaiseKernelError(JuxId_ErrEngine);
}

HRESULT ReportEngineError(const WytGuiBase::AnsiStr& message) {
  return ReportEngineErrorText(message.GetChars());
}
