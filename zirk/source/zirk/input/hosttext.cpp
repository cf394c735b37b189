#include "input/hosttext.h"

#include "com/bstr.h"

namespace {

// The length the engine asks the host for; this host hands out whole values.
constexpr ULONG kServerVariableLength = 200;

std::string ReadText(IWSInOut& host, HRESULT (IWSInOut::*read)(BSTR*)) {
  Bstr text;
  return SUCCEEDED((host.*read)(text.Put())) ? text.Utf8() : std::string();
}

}  // namespace

HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value) {
  Bstr text;
  const HRESULT result = host.GetServerVariable(Bstr(name).Get(), text.Put(), kServerVariableLength);
  value = SUCCEEDED(result) ? text.Utf8() : std::string();
  return result;
}

std::string ReadQueryString(IWSInOut& host) { return ReadText(host, &IWSInOut::GetQueryString); }

std::string ReadContentType(IWSInOut& host) { return ReadText(host, &IWSInOut::GetContentType); }

ComPtr<IWSInOut> RequestChannelOf(const JuxLib::CJuxValue& value) {
  JuxLib::CJuxInterface held;
  ComPtr<IWSInOut> channel;
  if (SUCCEEDED(held.Assign(value)) && held.GetInterface() != nullptr) {
    held.GetInterface()->QueryInterface(uuidof<IWSInOut>(), channel.PutVoid());
  }
  return channel;
}
