// The text and text-list use cases (pathusecases.h).
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "paths/pathusecases.h"
#include "wytgui/ansistr.h"
#include "wytgui/textiterator.h"

#include <string>
#include <string_view>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

namespace {

// Parameter `index` as text, `fallback` when it has none.
std::string TextOr(const JuxLib::CJuxMethod& method, std::uint32_t index,
                   std::string_view fallback) {
  // An empty text and a missing one are treated alike, so a caller cannot ask for an empty
  // separator: "" yields the fallback. The characters are copied before the temporary text object
  // goes away.
  const std::string text = EnvShared::ReadTextParameter(method, index).GetChars();
  return text.empty() ? std::string(fallback) : text;
}

// Looks at the value as it was passed, since the lenient text reading turns an error or a missing
// value into an empty text and hides the difference.
HRESULT StatusOfParameter(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return EnvShared::StatusOf(JuxLib::GetParameterValue(method, index));
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKDelAmpersandFromString) {
  if (method == nullptr) return E_POINTER;
  const HRESULT status = StatusOfParameter(*method, 1);
  const CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  // Comes before the status check, so a parameter without text ends as OLE_E_BLANK whatever its
  // own status. The test is on the input: a text of just "&" passes and is written back empty.
  if (*text.GetChars() == '\0') return OLE_E_BLANK;
  WytGuiBase::AnsiStr removed(std::string_view(text.GetChars()));
  removed.Replace(TextOr(*method, 2, "&"), "");
  if (FAILED(status)) return status;
  return EnvShared::WriteSingleParameter(*method, 1, *JuxRef_String(),
                                         CJuxString::FromCStr(removed.GetChars()));
}

OVT_MOSK_USE_CASE(OVTMOSKGenStringFromStringList) {
  if (method == nullptr) return E_POINTER;
  const CJuxValue texts = JuxLib::GetParameter(*method, 1, *JuxRef_StringList());
  const HRESULT status = EnvShared::StatusOf(texts);
  const std::string separator = TextOr(*method, 3, ";");
  std::string joined;
  const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(texts);
  for (std::uint32_t i = 0; i < texts.GetValueCount(); ++i) {
    // The separator depends on the position and not on the text before it, so a blank first
    // element still leaves its mark: blank and "b" give ";b".
    if (i != 0) joined += separator;
    joined += CJuxString::GetChars(elements[i]);
  }
  // For an empty result the status of the list is the answer, S_OK for a valid one, and parameter
  // 2 is left alone. A single blank element ends here too, while two blank ones give ";" and are
  // written.
  if (joined.empty() || FAILED(status)) return status;
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(),
                                         CJuxString::FromCStr(joined.c_str()));
}

OVT_MOSK_USE_CASE(OVTMOSKGenStringListFromString) {
  if (method == nullptr) return E_POINTER;
  const HRESULT status = StatusOfParameter(*method, 1);
  const CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  const std::string separator = TextOr(*method, 3, ";");
  JuxLib::CJuxValueArray slices;
  // The text and the separator are locals declared before the iterator, so both outlive it.
  WytGuiBase::SliceIterator iterator(text.GetChars(), separator);
  while (iterator.ToNext()) {
    // FromCStr needs a terminating null, which a slice from the middle of the text does not have,
    // hence the copy.
    const std::string slice(iterator.GetSlice());
    if (const HRESULT appended = slices.Append(CJuxString::FromCStr(slice.c_str()));
        FAILED(appended)) {
      return appended;
    }
  }
  // Tested after the slicing, so a failed append is reported ahead of the parameter's own status.
  if (FAILED(status)) return status;
  return JuxLib::SetParameter(*method, 2, *JuxRef_StringList(), slices);
}

OVT_MOSK_USE_CASE(OVTMOSKGetModifiedErrorText) {
  if (method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const CJuxValue error = JuxLib::GetParameterValue(*method, 1);
  if (const HRESULT status = EnvShared::StatusOf(error); FAILED(status)) return status;
  std::string texts[5];
  for (std::uint32_t i = 0; i < 5; ++i) {
    // The texts start at parameter 3: texts[0] is parameter 3 and texts[4] is parameter 7. One
    // that is missing stays empty.
    texts[i] = EnvShared::ReadTextParameter(*method, i + 3).GetChars();
  }
  JuxLib::CJuxResult result;
  // SetError returns the code under which the formatted text is then fetched. That code is just
  // the key for the lookup; the caller gets the status of the write.
  const HRESULT code = result.SetError(JuxLib::CJuxObject::FromValue(error), texts[0], texts[1],
                                       texts[2], texts[3], texts[4]);
  const CJuxString text = JuxLib::CJuxResult::GetResultString(code);
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(), text);
}
