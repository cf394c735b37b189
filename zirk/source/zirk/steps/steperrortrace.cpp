/*
 * Turns a failed HRESULT into a TraceError telemetry event with the identity and text of the
 * kernel error behind it.
 */
#include "steps/steperrortrace.h"

#include "h/enginetelemetry.h"
#include "juxlib/result.h"

#include <cstdint>

void TraceStepError(HRESULT failure) {
  if (SUCCEEDED(failure)) return;
  const JuxLib::CJuxObject error =
      JuxLib::CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failure));
  // A failure without an error object is still sent, with identity 0 and its text.
  const std::int64_t id = error.GetTag() == JuxLib::JuxTag::kObject ? error.GetID() : 0;
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(failure);
  GetEngineTelemetryModule().SendParams(kEventTraceError, ErrorLevel(kEventTraceError),
                                        kTelemetryError,
                                        {id, JuxLib::CJuxString::GetChars(text)});
}
