#include "query/textcondition.h"

#include "wytgui/escape.h"

std::string TextCondition(std::string_view typed, TextMatch match) {
  if (typed.empty()) return {};
  const std::string pattern =
      match == TextMatch::kWords ? "%%" + std::string(typed) : "*" + std::string(typed) + "*";
  return "$ LIKE " + WytGuiBase::ExtendedQuote(pattern);
}
