/*
 * Tests and reserves a key in one call; the test is a substring search, so "F1" counts as held
 * once "F12" is.
 */
#include "viewtree/branches/takeaccesskey.h"

#include <string_view>

bool TakeAccessKey(WytGuiBase::AnsiStr* used_keys, const WytGuiBase::AnsiStr& key) {
  const std::string_view text = key.View();
  if (text == "\xC3\x84" || text == "\xC3\x9C" || text == "\xC3\x96") return false;
  if (used_keys == nullptr || text.empty()) return true;
  if (used_keys->Find(text) != WytGuiBase::AnsiStr::npos) return false;
  used_keys->AppendAnsiStr(key);
  return true;
}
