// Which template branches a control asks for: the name of each branch is
// matched against the control's pattern in LIKE style ('_' one byte, '%' any
// run, case-sensitive).
#pragma once

#include "wytgui/textmatch.h"

#include <string_view>

inline bool BranchNameMatches(std::string_view name, std::string_view pattern) {
  return WytGuiBase::MatchStr(name, pattern, false, false, '_', '%');
}
