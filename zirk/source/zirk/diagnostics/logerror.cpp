#include "diagnostics/logerror.h"

#include "h/enginetelemetry.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/objectcache.h"

#include <cstdint>

namespace {

const JuxLib::CJuxObject& ErrorMessageClass() {
  static JuxLib::CJuxObjectCache* errorMessage = nullptr;
  const JuxLib::Address address = JuxLib::Address::FromID(JuxLib::Meta::kErrorMessage);
  JuxLib::CJuxObjectCache::Init(errorMessage, address.major, address.minor, address.store,
                                address.object);
  return *errorMessage;
}

void SendLogError(std::int64_t errorMessage, const char* text, const char* reference = nullptr) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  constexpr std::uint8_t kLevel = ErrorLevel(kEventLogError);
  if (reference != nullptr) {
    module.SendParams(kEventLogError, kLevel, kTelemetryError, {errorMessage, text, reference});
  } else {
    module.SendParams(kEventLogError, kLevel, kTelemetryError, {errorMessage, text});
  }
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKLogError(JuxLib::CJuxObject* object, JuxLib::CJuxTransaction*,
                                   JuxLib::CJuxMethod* method) {
  if (method == nullptr) return S_OK;
  JuxLib::CJuxString text;
  text.Assign(JuxLib::GetParameterValue(*method, 1));
  if (object != nullptr && object->HasClass(ErrorMessageClass()).ToBoolean()) {
    SendLogError(object->GetID(), text.GetChars(), object->GetReference().GetChars());
  } else if (!JuxLib::IsNullValue(text)) {
    SendLogError(0, text.GetChars());
  }
  return S_OK;
}
