// The static control in a search form: fixed texts and rules only, since a
// search form has no value to show.
#include "pages/xmlstatic.h"

#include <string_view>

HRESULT CXMLStatic::ViewQuery(const char*) {
  const JuxLib::CJuxString mode = GetModeOption();
  const char* chars = mode.GetChars();
  if (chars == nullptr || std::string_view(chars) != "text") return WriteHorizontalRule(mode);
  const JuxLib::CJuxString text = GetValueOption();
  if (!JuxLib::HasValue(text)) return S_OK;
  return WriteText(text);
}
