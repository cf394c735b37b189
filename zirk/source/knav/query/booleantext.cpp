/*
 * Turns a posted text into a blank, true or false value.
 */
#include "query/booleantext.h"

#include "query/refusedinput.h"
#include "wytgui/cleanstr.h"

#include <string_view>

HRESULT ParseBooleanText(const char* text, JuxLib::CJuxValue* out) {
  if (WytGuiBase::IsEmptyStr(text)) {
    *out = JuxLib::CJuxValue();
    return S_OK;
  }
  const std::string_view posted = text;
  // Compares the whole text, so "true" or "01" is refused before `out` changes.
  if (posted != "1" && posted != "0") return RefusePostedText();
  *out = JuxLib::CJuxBoolean::FromBool(posted == "1");
  return S_OK;
}
