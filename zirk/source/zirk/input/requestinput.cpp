#include "input/requestinput.h"

#include "juxlib/juxruntime.h"

namespace {

using JuxLib::CJuxObject;
using WytGuiBase::AnsiStr;

thread_local RequestInput* t_running = nullptr;

// An address text as the kernel writes it: "jux." (all lower case) counts
// as "JUX.", any other mixture of case does not.
bool IsAddressText(std::string_view text) {
  return text.size() >= 4 && (text.substr(0, 4) == "JUX." || text.substr(0, 4) == "jux.");
}

}  // namespace

void RequestInput::SetGiven(std::string_view query, ISequentialStream* body,
                            std::string_view contentType, const JuxLib::CJuxValue& importCheck) {
  givenQuery_ = query;
  givenBody_ = ComPtr<ISequentialStream>(body);
  givenContentType_ = contentType;
  importCheck_ = importCheck;
}

RequestValueList& RequestInput::GetQueryList() {
  query_.LoadQuery(host_.Get(), givenQuery_);
  return query_;
}

AnsiStr RequestInput::GetQueryArgument(std::string_view name) {
  AnsiStr value;
  GetQueryArgumentStatus(name, value);
  return value;
}

HRESULT RequestInput::GetQueryArgumentStatus(std::string_view name, AnsiStr& value) {
  const HRESULT loaded = GetQueryList().GetStatus();
  if (FAILED(loaded)) {
    value.Release();
    return loaded;
  }
  return query_.Get(name, value);
}

HRESULT RequestInput::SelectQueryArgumentsByPrefix(const char* prefix, std::vector<AnsiStr>& names,
                                                   std::vector<AnsiStr>& values, char separator) {
  const HRESULT loaded = GetQueryList().GetStatus();
  if (FAILED(loaded)) return loaded;
  query_.SelectByPrefix(prefix, names, values, separator);
  return S_OK;
}

CJuxObject RequestInput::GetQueryArgumentObject(std::string_view name,
                                                const CJuxObject& classObject) {
  const AnsiStr value = GetQueryArgument(name);
  if (value.IsEmpty()) return CJuxObject();
  if (IsAddressText(value.View())) {
    std::string address(value.View());
    address.replace(0, 4, "JUX.");
    return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
  }
  if (!JuxLib::HasValue(classObject)) return CJuxObject();
  return JuxLib::CJuxRuntime::GetComponentObject(classObject, value.GetChars(), true);
}

HRESULT RequestInput::LoadForm(const JuxLib::CJuxValue& importCheck) {
  return form_.LoadForm(host_.Get(), givenBody_.Get(), importCheck, givenContentType_);
}

HRESULT RequestInput::GetFormValue(std::string_view name, AnsiStr& value) {
  const HRESULT loaded = LoadForm();
  if (FAILED(loaded)) {
    value.Release();
    return loaded;
  }
  return form_.Get(name, value);
}

RequestInput* GetRunningRequestInput() { return t_running; }

RunningRequestScope::RunningRequestScope(RequestInput& input) : previous_(t_running) {
  t_running = &input;
}

RunningRequestScope::~RunningRequestScope() { t_running = previous_; }
