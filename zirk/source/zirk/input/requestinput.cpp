#include "input/requestinput.h"

#include "h/droppedresult.h"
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
                            std::string_view content_type, const JuxLib::CJuxValue& import_check) {
  given_query_ = query;
  given_body_ = ComPtr<ISequentialStream>(body);
  given_content_type_ = content_type;
  import_check_ = import_check;
}

HRESULT RequestInput::LoadQuery() { return query_.LoadQuery(host_.Get(), given_query_); }

RequestValueList& RequestInput::GetQueryList() {
  // The list keeps the load status for its GetStatus.
  DropResult("loading the query", LoadQuery());
  return query_;
}

AnsiStr RequestInput::GetQueryArgument(std::string_view name) {
  AnsiStr value;
  // The empty text stands for an absent or unreadable argument alike.
  DropResult("reading a query argument", GetQueryArgumentStatus(name, value));
  return value;
}

HRESULT RequestInput::GetQueryArgumentStatus(std::string_view name, AnsiStr& value) {
  const HRESULT loaded = LoadQuery();
  if (FAILED(loaded)) {
    value.Release();
    return loaded;
  }
  return query_.Get(name, value);
}

HRESULT RequestInput::SelectQueryArgumentsByPrefix(const char* prefix, std::vector<AnsiStr>& names,
                                                   std::vector<AnsiStr>& values, char separator) {
  if (HRESULT loaded = LoadQuery(); FAILED(loaded)) return loaded;
  query_.SelectByPrefix(prefix, names, values, separator);
  return S_OK;
}

CJuxObject RequestInput::GetQueryArgumentObject(std::string_view name,
                                                const CJuxObject& class_object) {
  const AnsiStr value = GetQueryArgument(name);
  if (value.IsEmpty()) return CJuxObject();
  if (IsAddressText(value.View())) {
    std::string address(value.View());
    address.replace(0, 4, "JUX.");
    return JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true);
  }
  if (!JuxLib::HasValue(class_object)) return CJuxObject();
  return JuxLib::CJuxRuntime::GetComponentObject(class_object, value.GetChars(), true);
}

HRESULT RequestInput::LoadForm(const JuxLib::CJuxValue& import_check) {
  return form_.LoadForm(host_.Get(), given_body_.Get(), import_check, given_content_type_);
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
