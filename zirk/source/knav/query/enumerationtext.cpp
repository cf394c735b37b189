/*
 * Turns posted text into an enumeration value through a strict decimal read, storing into `out`
 * only once the outcome is settled.
 */
#include "query/enumerationtext.h"

#include "query/refusedinput.h"
#include "wytgui/cleanstr.h"
#include "wytgui/numbers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

HRESULT ParseEnumerationText(const char* text, JuxLib::CJuxValue* out) {
  // Tested first, since a string_view must not be built from a null pointer.
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = JuxLib::CJuxValue();
    return S_OK;
  }
  const std::string_view posted = text;
  std::int64_t number = 0;
  std::size_t stop = 0;
  // The whole text must be the number: "12x" is no entry's number.
  if (WytGuiBase::Str2Hyper(posted, number, true, 20, &stop) != 0 || stop != posted.size()) {
    return RefusePostedText();
  }
  *out = JuxLib::CJuxEnum::FromInt64(number);
  return S_OK;
}
