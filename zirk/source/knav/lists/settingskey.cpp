/*
 * Fetches a control's customization through a service that is kept after its first use, and
 * derives the key for its settings by trying the engine variable before the request.
 */
#include "lists/settingskey.h"

#include "h/contract/engineservices.h"

using JuxLib::CJuxValue;

namespace {

// The engine's dictionary of the application's "sys_" parameters.
constexpr std::int32_t kApplicationParameters = 2;

// Null and empty text both count as unset, so an empty variable does not hide the request's
// objects.
bool IsSetText(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr && *chars != '\0';
}

}  // namespace

HRESULT UICtx::GetCustomization(CJuxValue* customization) {
  if (!customize_service) {
    if (HRESULT hr = GetCustomizeService(customize_service); FAILED(hr)) return hr;
  }
  return customize_service->GetState(customization);
}

HRESULT GetSettingsKey(CJuxValue* key, UICtx& context, const JuxLib::CJuxDictionary& request) {
  *key = CJuxValue();
  // A missing service or variable is no error: the request is tried next, and the result is S_OK
  // even with a blank key.
  ComPtr<IPeekService> peek;
  if (SUCCEEDED(context.GetPeekService(peek))) {
    CJuxValue variable;
    if (SUCCEEDED(peek->LookupPeekVariable(kApplicationParameters, "sys_settingskey", &variable)) &&
        IsSetText(variable.Scalar())) {
      *key = variable.Scalar();
      return S_OK;
    }
  }
  for (const char* entry : {"sys_object", "sys_container"}) {
    const CJuxValue object = request.GetEntryValue(entry);
    if (object.GetTag() == JuxLib::JuxTag::kObject) {
      *key = JuxLib::CJuxObject::FromValue(object).GetAddress();
      return S_OK;
    }
  }
  return S_OK;
}
