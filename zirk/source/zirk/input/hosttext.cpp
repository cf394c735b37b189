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

HRESULT ServerVariableBytes::Read(IWSInOut& host, const char* name) {
  bytes_ = Bstr();
  // A host that hands out UTF-8 spares long values two conversions.
  ComPtr<IWSServerText> narrow;
  if (SUCCEEDED(host.QueryInterface(IWSServerText::kIid, narrow.PutVoid()))) {
    const HRESULT result = narrow->GetServerVariableUtf8(name, bytes_.Put());
    if (FAILED(result)) bytes_ = Bstr();
    return result;
  }
  Bstr text;
  const HRESULT result = host.GetServerVariable(InPlaceBstr(name).Get(), text.Put(), kWholeValue);
  if (FAILED(result)) return result;
  bytes_ = Bstr::Adopt(ByteBstrFromUtf8(text.Utf8()));
  return bytes_.Get() != nullptr ? result : E_OUTOFMEMORY;
}

std::string_view ServerVariableBytes::View() const {
  if (bytes_.Get() == nullptr) return {};
  return {reinterpret_cast<const char*>(bytes_.Get()), SysStringByteLen(bytes_.Get())};
}

HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value) {
  ServerVariableBytes bytes;
  const HRESULT result = bytes.Read(host, name);
  value.assign(bytes.View());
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
