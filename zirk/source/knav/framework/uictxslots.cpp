// The context's operations that answer under the controls' own names
// through the slots of the engine's services.
#include "h/contract/engineservices.h"
#include "juxlib/juxruntime.h"
#include "juxlib/uictx.h"

using JuxLib::CJuxValue;

// The service's result is passed on unchanged, including S_FALSE for a property that the scope
// lacks. E_NOINTERFACE means there was no service to ask, and the value is then left as it was.
HRESULT UICtx::GetContextProperty(std::int32_t number, CJuxValue* value) {
  IContextService* service = ContextService();
  return service != nullptr ? service->GetProperty(number, value) : E_NOINTERFACE;
}

// The service is fetched on first use and kept in the member. A failed fetch returns at once,
// before the pointer is used.
HRESULT UICtx::GetDisplayMode(CJuxValue* mode) {
  if (!parent_value_service) {
    if (const HRESULT hr = GetParentValueService(parent_value_service); FAILED(hr)) return hr;
  }
  return parent_value_service->GetParentContextValue(mode);
}

// Hands out the engine's dictionary for the view, so entries set through one returned store are
// found through the next. The service is held after the first fetch.
HRESULT UICtx::GetViewStore(CJuxValue* store) {
  if (!customize_service) {
    if (const HRESULT hr = GetCustomizeService(customize_service); FAILED(hr)) return hr;
  }
  return customize_service->GetCustomDictionary(store);
}

HRESULT UICtx::GetEngineFlag(std::uint8_t* flag, CJuxValue* value) {
  IContextService* service = ContextService();
  return service != nullptr ? service->GetRequestFlagAndValue(flag, value) : E_NOINTERFACE;
}

// The service lives in a local pointer and is released on return, so each call queries the site
// again, unlike the services held in members.
HRESULT UICtx::PeekVariable(std::int32_t selector, const char* name, CJuxValue* value) {
  ComPtr<IPeekService> peek;
  if (const HRESULT hr = GetPeekService(peek); FAILED(hr)) return hr;
  return peek->LookupPeekVariable(selector, name, value);
}

HRESULT UICtx::GetClassApplication(const JuxLib::CJuxObject& class_object,
                                   const JuxLib::CJuxObject& key, CJuxValue* value) {
  if (!class_app_service) {
    if (const HRESULT hr = GetClassAppService(class_app_service); FAILED(hr)) return hr;
  }
  // The value starts out blank so that its status is defined even if the service writes nothing.
  // In that case a call returning S_OK differs from OLE_E_BLANK, and the check below sets the
  // value's status to S_OK.
  JuxLib::SetStatusValue(*value, OLE_E_BLANK);
  const HRESULT hr = class_app_service->GetClassAppValue(class_object, key, value);
  // The answer's status is the call's: a value that says otherwise is
  // replaced by the call's result.
  if (hr != value->GetResult()) JuxLib::SetStatusValue(*value, hr);
  return hr;
}

// A missing service, a failed call and a real mode of 0 all give 0, so callers can't tell them
// apart.
std::int32_t UICtx::GetApplicationMode() {
  IContextService* service = ContextService();
  std::int32_t mode = 0;
  if (service == nullptr || FAILED(service->GetRequestValueNumber(&mode))) return 0;
  return mode;
}

// The content is owned by the current object, or by the current user when that object is null.
// Failure is read from the created content itself, which is assigned in either case.
HRESULT UICtx::CreateContent(JuxLib::CJuxContent* content) {
  GetContextNumber();
  const CJuxValue& current = GetCurrentObject();
  const JuxLib::CJuxObject owner = JuxLib::IsNullValue(current.Scalar())
                                       ? JuxLib::CJuxRuntime::GetCurrentUser()
                                       : JuxLib::CJuxObject::FromValue(current.Scalar());
  *content = JuxLib::CJuxRuntime::CreateContent(owner);
  return content->GetResult();
}

HRESULT UICtx::CreateAggregate(JuxLib::CJuxAggregate* aggregate, const JuxLib::CJuxObject& type) {
  GetContextNumber();
  *aggregate = JuxLib::CJuxRuntime::CreateAggregate(type);
  // Creation reports failure through the aggregate's own status, so the caller gets the same
  // result from the return value and from the object.
  return aggregate->GetResult();
}

// A missing service or a failed call counts as not editable; only a successful answer other than 0
// gives true.
bool UICtx::IsListEditable() {
  IContextService* service = ContextService();
  std::uint8_t editable = 0;
  return service != nullptr && SUCCEEDED(service->GetContextFlag(&editable)) && editable != 0;
}

bool UICtx::IsTourStop() {
  IContextService* service = ContextService();
  std::uint8_t stop = 0;
  return service != nullptr && SUCCEEDED(service->IsTourStop(&stop)) && stop != 0;
}

// The flag is written only on success, so the caller must set it beforehand or check the result.
// Without a service neither output is touched.
HRESULT UICtx::GetVersionContext(bool* use_version, JuxLib::CJuxValue* version) {
  IContextService* service = ContextService();
  if (service == nullptr) return E_NOINTERFACE;
  std::uint8_t use = 0;
  const HRESULT hr = service->GetVersionContext(&use, version);
  if (SUCCEEDED(hr)) *use_version = use != 0;
  return hr;
}

HRESULT UICtx::SetSelection(const JuxLib::CJuxValue& selection) {
  // GetEditService runs on every call, with no test here for a service already held, and its
  // failure returns before edit_service is used.
  if (const HRESULT hr = GetEditService(edit_service); FAILED(hr)) return hr;
  return edit_service->SetSelection(selection);
}
