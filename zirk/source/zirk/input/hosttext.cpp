#include "input/hosttext.h"

#include "com/bstr.h"

namespace {

// The length hint that asks the host for the whole value.
constexpr ULONG kWholeValue = 0;

// The innermost server-variable scope of this thread.
thread_local ServerVariableScope* innermost_scope = nullptr;

std::string ReadText(IWSInOut& host, HRESULT (IWSInOut::*read)(BSTR*)) {
  Bstr text;
  return SUCCEEDED((host.*read)(text.Put())) ? text.Utf8() : std::string();
}

HRESULT AskHost(IWSInOut& host, const char* name, std::string& value) {
  Bstr text;
  const HRESULT result = host.GetServerVariable(Bstr(name).Get(), text.Put(), kWholeValue);
  value = SUCCEEDED(result) ? text.Utf8() : std::string();
  return result;
}

}  // namespace

ServerVariableScope::ServerVariableScope(IWSInOut& control, IWSInOut& host)
    : control_(control), host_(host), outer_(innermost_scope) {
  innermost_scope = this;
}

ServerVariableScope::~ServerVariableScope() { innermost_scope = outer_; }

ServerVariableScope* ServerVariableScope::Serving(const IWSInOut& channel) {
  ServerVariableScope* scope = innermost_scope;
  if (scope == nullptr || (&channel != &scope->control_ && &channel != &scope->host_)) {
    return nullptr;
  }
  return scope;
}

HRESULT ServerVariableScope::Read(const char* name, std::string& value) {
  for (const Variable& variable : read_) {
    if (variable.name == name) {
      value = variable.value;
      return variable.result;
    }
  }
  Variable& variable = read_.emplace_back(Variable{name, S_OK, {}});
  variable.result = AskHost(host_, name, variable.value);
  value = variable.value;
  return variable.result;
}

HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value) {
  if (ServerVariableScope* scope = ServerVariableScope::Serving(host)) {
    return scope->Read(name, value);
  }
  return AskHost(host, name, value);
}

std::string ServerVariableText(IWSInOut& host, const char* name) {
  std::string value;
  ReadServerVariable(host, name, value);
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
