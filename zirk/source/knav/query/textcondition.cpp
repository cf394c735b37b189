/*
 * Wraps a typed text in wildcards and quotes it as the operand of a LIKE condition.
 */
#include "query/textcondition.h"

#include "wytgui/escape.h"

std::string TextCondition(std::string_view typed, TextMatch match) {
  // Without this an empty text would become the pattern "**" or "%%".
  if (typed.empty()) return {};
  const std::string pattern =
      match == TextMatch::kWords ? "%%" + std::string(typed) : "*" + std::string(typed) + "*";
  return "$ LIKE " + WytGuiBase::ExtendedQuote(pattern);
}

HRESULT ReadTextQuery(const char* posted, TextMatch match, WytGuiBase::AnsiStr* query) {
  if (query == nullptr) return E_POINTER;
  *query = WytGuiBase::AnsiStr(TextCondition(posted != nullptr ? posted : "", match).c_str());
  return S_OK;
}
