#include "public/publicuiusecase.h"

#include "juxlib/juxruntime.h"
#include "public/publicanswer.h"
#include "public/publicchannel.h"
#include "public/publicpage.h"
#include "public/publicui.h"
#include "request/appcontrol.h"

namespace {

// A path parameter: OLE_E_BLANK when blank and `required`, a non-string as
// empty. The base path of a site at its host's root is empty, which the
// kernel holds as blank; the token path is never empty.
HRESULT ReadPath(const JuxLib::CJuxMethod& method, std::uint32_t index, bool required,
                 WytGuiBase::AnsiStr& text) {
  const JuxLib::CJuxValue value = JuxLib::GetParameterValue(method, index);
  if (value.GetResult() != OLE_E_BLANK && FAILED(value.GetResult())) return value.GetResult();
  if (!JuxLib::HasValue(value)) return required ? OLE_E_BLANK : S_OK;
  if (value.GetTag() == JuxLib::JuxTag::kString) text = JuxLib::CJuxString::ToAnsiStr(value);
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKPublicUI(JuxLib::CJuxObject* object, JuxLib::CJuxTransaction* transaction,
                                   JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  ComPtr<IWSInOut> channel;
  JuxLib::CJuxValue request_value;
  HRESULT hr = ReadPublicChannel(*method, channel, request_value);
  WytGuiBase::AnsiStr base_path;
  WytGuiBase::AnsiStr token_path;
  if (SUCCEEDED(hr)) hr = ReadPath(*method, 2, false, base_path);
  if (SUCCEEDED(hr)) hr = ReadPath(*method, 3, true, token_path);
  if (FAILED(hr)) return hr;
  const bool show_feedback = JuxLib::GetParameterValue(*method, 4).ToBoolean();

  APPControl adapter;
  if (hr = adapter.AttachValue(request_value); FAILED(hr)) return hr;
  PublicUI page(*transaction, &adapter, base_path, token_path, show_feedback);
  WytGuiBase::AnsiStr body;
  hr = WritePublicObjectPage(page, *object, &body);
  if (SUCCEEDED(hr)) hr = SendPublicAnswer(page, *object, *channel.Get(), "200 OK", body);
  return hr;
}
