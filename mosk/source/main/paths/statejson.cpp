// The state-value JSON use case (pathusecases.h).
#include "envshared/kernelcalls.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/method.h"
#include "paths/jsonvalues.h"
#include "paths/pathusecases.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

constexpr std::int64_t kDefaultSizeLimit = 100;

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGetStateValueWithSizeJSON) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue dictionaries = JuxLib::GetParameter(*method, 1, *JuxRef_DictionaryList());
  HRESULT result = S_OK;
  CJuxValue json;
  // Without dictionaries the kernel is not called: `json` stays blank, `result` stays S_OK, and
  // the empty text below ends the call.
  if (dictionaries.GetValueCount() != 0) {
    result = ObjectCallAction_EncodeClientText(*object, *transaction, dictionaries, json,
                                               CJuxValue(), JuxLib::CJuxValueArray());
  }
  std::string text = JuxLib::CJuxString::GetChars(json);
  if (text.empty()) return result;
  std::int64_t limit = JuxLib::GetParameterValue(*method, 2).ToInteger();
  // Must come before the cast to the unsigned std::size_t, where -1 would turn into a huge limit
  // and nothing would be shortened.
  if (limit <= 0) limit = kDefaultSizeLimit;
  MoskPaths::ShortenJsonValues(text, static_cast<std::size_t>(limit));
  // A kernel failure that still delivered some text gets this far; it is returned and parameter 3
  // stays untouched.
  if (FAILED(result)) return result;
  return EnvShared::WriteSingleParameter(*method, 3, *JuxRef_String(),
                                         JuxLib::CJuxString::FromCStr(text.c_str()));
}
