// The names of the items of one page: each cell's view variable unique on
// its page.
#include "viewtree/item/item.h"

#include <algorithm>

void Item::SetNameAndIdentifier(const WytGuiBase::AnsiStr& base, std::vector<std::string>& used,
                                bool keep) {
  name = base;
  const std::string text(base.View());
  const auto earlier = std::count(used.begin(), used.end(), text);
  identifier = earlier == 0 ? base : WytGuiBase::AnsiStr(text + std::to_string(earlier));
  if (!keep) used.push_back(text);
}
