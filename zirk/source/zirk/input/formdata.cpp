#include "input/formdata.h"

#include "input/hosttext.h"
#include "input/requestinput.h"
#include "input/requestvaluelist.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "wytgui/trace.h"

#include <algorithm>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// The dictionary of parameter 2, or a new one when it holds none.
HRESULT TargetDictionary(const JuxLib::CJuxMethod& method, CJuxDictionary& dictionary) {
  const CJuxValue given = JuxLib::GetParameterValue(method, 2);
  if (JuxLib::IsNullValue(given)) {
    dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    return dictionary.GetResult();
  }
  return dictionary.Assign(given);
}

// The form of the running request, whose uploads stay until it ends.
HRESULT CopyRunningForm(RequestInput& running, const CJuxValue& import_check,
                        CJuxDictionary& dictionary) {
  const HRESULT loaded =
      JuxLib::HasValue(import_check) ? running.LoadForm(import_check) : running.LoadForm();
  if (FAILED(loaded)) return loaded;
  return running.GetFormList().CopyToDictionary(dictionary);
}

// The form of a request that is not running here. Its uploads are removed
// before the use case returns, so file fields are left out rather than
// handed on as paths of files that are gone.
HRESULT CopyOtherForm(IWSInOut& host, const CJuxValue& import_check, CJuxDictionary& dictionary) {
  RequestValueList form;
  if (HRESULT loaded = form.LoadForm(&host, nullptr, import_check, {}); FAILED(loaded))
    return loaded;
  const std::vector<bool>& is_file = form.GetPairs().is_file;
  if (const auto files = std::count(is_file.begin(), is_file.end(), true); files > 0) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "OVTZIRKParseFormData: no running request: %ld file fields left out",
                          static_cast<long>(files));
  }
  return form.CopyToDictionary(dictionary, RequestValueList::FileFields::kLeaveOut);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKParseFormData(JuxLib::CJuxObject* object, JuxLib::CJuxTransaction*,
                                        JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  CJuxDictionary dictionary;
  HRESULT result = TargetDictionary(*method, dictionary);
  if (FAILED(result)) return result;
  const CJuxValue import_check = object != nullptr ? CJuxValue(*object) : CJuxValue();
  if (RequestInput* running = GetRunningRequestInput()) {
    result = CopyRunningForm(*running, import_check, dictionary);
  } else if (ComPtr<IWSInOut> host = RequestChannelOf(JuxLib::GetParameterValue(*method, 1))) {
    result = CopyOtherForm(*host.Get(), import_check, dictionary);
  }
  if (FAILED(result)) return result;
  return JuxLib::SetParameter(*method, 2, JuxLib::GetParameterTypeDefinition(*method, 2),
                              dictionary);
}
