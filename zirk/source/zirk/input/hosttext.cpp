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
  Bstr text;
  const HRESULT result = host.GetServerVariable(InPlaceBstr(name).Get(), text.Put(), kWholeValue);
  value = SUCCEEDED(result) ? text.Utf8() : std::string();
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
