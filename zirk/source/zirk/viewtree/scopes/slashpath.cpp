/*
 * Cuts the first step off a path text in place.
 */
#include "viewtree/scopes/slashpath.h"

void SplitAtSlash(JuxLib::CJuxValue& rest, WytGuiBase::AnsiStr& text) {
  rest = JuxLib::CJuxValue();
  const std::size_t slash = text.View().find('/');
  if (slash == std::string_view::npos) return;
  const std::string_view after = text.View().substr(slash + 1);
  // Copied before the cut, since `after` points into `text`.
  if (!after.empty()) rest = JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(after));
  text.Trunc(slash);
}
