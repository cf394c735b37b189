/*
 * Turns a posted text into a string value, or refuses it when it is too long.
 */
#include "query/stringtext.h"

#include "query/refusedinput.h"
#include "wytgui/ansistr.h"
#include "wytgui/cleanstr.h"

HRESULT ReadStringText(std::int32_t max_length, const char* text, JuxLib::CJuxValue* out) {
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = JuxLib::CJuxValue();
    return S_OK;
  }
  const WytGuiBase::AnsiStr posted(text);
  // The sign is tested first, since -1 cast to size_t would become a huge limit; a negative limit
  // thus refuses every text that is not empty.
  if (max_length < 0 || posted.GetCharLen() > static_cast<std::size_t>(max_length)) {
    return RefusePostedText();
  }
  *out = JuxLib::CJuxString::FromAnsiStr(posted);
  return S_OK;
}
