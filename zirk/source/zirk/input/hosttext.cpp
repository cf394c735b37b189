#include "input/hosttext.h"

#include "com/bstr.h"
#include "com/inplacebstr.h"
#include "h/droppedresult.h"

namespace {

// The length hint that asks the host for the whole value.
constexpr ULONG kWholeValue = 0;

std::string ReadText(IWSInOut& host, HRESULT (IWSInOut::*read)(BSTR*)) {
  Bstr text;
  return SUCCEEDED((host.*read)(text.Put())) ? text.Utf8() : std::string();
}

}  // namespace

HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value) {
  value.clear();
  Bstr text;
  // A host that hands out UTF-8 spares long values two conversions.
  ComPtr<IWSServerText> narrow;
  if (SUCCEEDED(host.QueryInterface(IWSServerText::kIid, narrow.PutVoid()))) {
    const HRESULT result = narrow->GetServerVariableUtf8(name, text.Put());
    if (SUCCEEDED(result) && text.Get() != nullptr) {
      value.assign(reinterpret_cast<const char*>(text.Get()), SysStringByteLen(text.Get()));
    }
    return result;
  }
  const HRESULT result = host.GetServerVariable(InPlaceBstr(name).Get(), text.Put(), kWholeValue);
  if (SUCCEEDED(result)) value = text.Utf8();
  return result;
}

std::string ServerVariableText(IWSInOut& host, const char* name) {
  std::string value;
  DropResult("reading a server variable", ReadServerVariable(host, name, value));
  return value;
}

std::string ReadQueryString(IWSInOut& host) { return ReadText(host, &IWSInOut::GetQueryString); }

std::string ReadContentType(IWSInOut& host) { return ReadText(host, &IWSInOut::GetContentType); }

ComPtr<IWSInOut> RequestChannelOf(const JuxLib::CJuxValue& value) {
  JuxLib::CJuxInterface held;
  if (FAILED(held.Assign(value))) return {};
  return RequestChannelOf(held.GetInterface());
}

ComPtr<IWSInOut> RequestChannelOf(IUnknown* object) {
  ComPtr<IWSInOut> channel;
  if (object != nullptr) object->QueryInterface(IWSInOut::kIid, channel.PutVoid());
  return channel;
}
