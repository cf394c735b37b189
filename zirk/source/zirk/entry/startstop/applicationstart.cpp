// OVTZIRKStarting: the request's arguments become the start dictionary of
// the application the kernel runs for it.
#include "entry/startstop/parameterfailure.h"
#include "entry/startstop/startstopusecases.h"
#include "gate/returnurl.h"
#include "h/juxrefs.h"
#include "input/startarguments.h"
#include "language/jse/dictionaryentry.h"
#include "request/appcontrol.h"
#include "wytgui/trace.h"

#include <charconv>
#include <string>
#include <vector>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The whole text as a decimal number; 0 when it is none.
std::int64_t DecimalOrZero(std::string_view text) {
  // from_chars takes no leading blank or plus sign, and the end test refuses trailing text: "2"
  // gives 2, while "x", "2a" and a number too large for 64 bits give 0.
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Stores "ru" only if the return-address check accepts it. A refused address is traced and S_OK
// returned, so the application still starts, without an address to return to.
HRESULT StoreReturnAddress(CZIRKControl& request, JuxLib::CJuxDictionary& start) {
  AnsiStr address;
  if (HRESULT read = request.GetQueryArgumentStatus("ru", &address); FAILED(read)) return read;
  if (address.View().empty()) return S_OK;
  if (!IsAllowedScriptReturnUrl(address.View())) {
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "Starting: ignore unsafe argument:%s = %s", "ru", address.GetChars());
    return S_OK;
  }
  return SetDictionaryEntry(start, "ru", JuxLib::CJuxString::FromAnsiStr(address));
}

// An empty "cm" stores nothing, while a text that is no number stores 0: "cm=" leaves no entry,
// "cm=x" leaves the integer 0.
HRESULT StoreCloseMode(CZIRKControl& request, JuxLib::CJuxDictionary& start) {
  AnsiStr mode;
  if (HRESULT read = request.GetQueryArgumentStatus("cm", &mode); FAILED(read)) return read;
  if (mode.View().empty()) return S_OK;
  return SetDictionaryEntry(start, "cm",
                            JuxLib::CJuxInteger::FromInt64(DecimalOrZero(mode.View())));
}

// The query arguments first, then the posted values.
HRESULT CopyRequestArguments(CZIRKControl& request, JuxLib::CJuxDictionary& start,
                             const JuxLib::CJuxTransaction& transaction) {
  RequestInput& input = request.GetRequestInput();
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  // The order decides which value wins, because an entry already in the dictionary stays: with
  // "a=query" in the URL and "a=body" posted, "a" ends as "query". In the same way an entry of the
  // caller beats both.
  HRESULT result = input.SelectQueryArgumentsByPrefix(nullptr, names, values, 0);
  if (SUCCEEDED(result)) {
    result = CopyStartArguments(start, names, values, kReservedStartArguments, transaction);
  }
  // The form has to be loaded before its list is read below.
  if (SUCCEEDED(result)) result = request.LoadPostedForm(CJuxValue());
  if (FAILED(result)) return result;
  // Emptied so that the second selection starts from fresh lists.
  names.clear();
  values.clear();
  input.GetFormList().SelectByPrefix(nullptr, names, values, 0);
  return CopyStartArguments(start, names, values, kReservedStartArguments, transaction);
}

}  // namespace

// Parameter 5 must be a dictionary: a value that carries a failure returns that failure, any other
// type OLE_E_BLANK. What is stored through the result shows in the caller's own dictionary.
HRESULT ReadStartDictionary(const JuxLib::CJuxMethod& method, JuxLib::CJuxDictionary& dictionary) {
  const CJuxValue value = JuxLib::GetParameterValue(method, 5, *JuxRef_Dictionary());
  if (HRESULT failed = ParameterFailure(value); FAILED(failed)) return failed;
  if (value.GetTag() != JuxLib::JuxTag::kDictionary) return OLE_E_BLANK;
  return dictionary.Assign(value);
}

OVT_EXPORT HRESULT OVTZIRKStarting(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                   JuxLib::CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue request_value = JuxLib::GetParameterValue(*method, 1, *JuxRef_Interface());
  if (HRESULT failed = ParameterFailure(request_value); FAILED(failed)) return failed;
  APPControl adapter;
  if (HRESULT attached = adapter.AttachValue(request_value); FAILED(attached)) return attached;
  CZIRKControl* request = adapter.DataControl();
  // A request without output ends here with success, before the dictionary is looked at, so its
  // dictionary is neither needed nor changed.
  if (request != nullptr && request->GetResponseKind() == CZIRKControl::kNoOutput) return S_OK;
  JuxLib::CJuxDictionary start;
  if (HRESULT read = ReadStartDictionary(*method, start); FAILED(read)) return read;
  if (request == nullptr) return E_POINTER;
  // The address and the close mode go in before the general copy, so that their checked and
  // converted forms are the ones that count.
  HRESULT result = StoreReturnAddress(*request, start);
  if (SUCCEEDED(result)) result = StoreCloseMode(*request, start);
  if (SUCCEEDED(result)) result = CopyRequestArguments(*request, start, *transaction);
  // Other success codes are reported as plain S_OK.
  return FAILED(result) ? result : S_OK;
}
