/*
 * Turns an error into one telemetry event. The use case reads the text and decides from its object
 * which identity and reference go along; SendLogError then builds the parameter list and sends it.
 */
#include "diagnostics/logerror.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"

#include <cstdint>

void SendLogError(std::int64_t error_message, const char* text, const char* reference) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  constexpr std::uint8_t kLevel = ErrorLevel(kEventLogError);
  // A null reference shortens the list to two entries instead of sending an empty third one.
  if (reference != nullptr) {
    module.SendParams(kEventLogError, kLevel, kTelemetryError, {error_message, text, reference});
  } else {
    module.SendParams(kEventLogError, kLevel, kTelemetryError, {error_message, text});
  }
}

OVT_EXPORT HRESULT OVTZIRKLogError(JuxLib::CJuxObject* object, JuxLib::CJuxTransaction*,
                                   JuxLib::CJuxMethod* method) {
  if (method == nullptr) return S_OK;
  JuxLib::CJuxString text;
  DropResult("reading the error text", text.Assign(JuxLib::GetParameterValue(*method, 1)));
  // This test comes before the one for empty text: an error message object is logged even without
  // text, since its identity and reference still tell which error it was.
  if (object != nullptr && object->HasClass(*JuxRef_ErrorMessage()).ToBoolean()) {
    SendLogError(object->GetID(), text.GetChars(), object->GetReference().GetChars());
  } else if (!JuxLib::IsNullValue(text)) {
    SendLogError(0, text.GetChars(), nullptr);
  }
  return S_OK;
}
