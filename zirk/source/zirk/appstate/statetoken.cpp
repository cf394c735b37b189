#include "appstate/statetoken.h"

#include "juxlib/juxruntime.h"
#include "wytgui/datetime.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// "AppState:" followed by at least nothing: 9 characters make a token.
constexpr std::size_t kMinTokenLength = 9;
constexpr std::string_view kDateEnd = "GMT|";

std::string NowAsRfc1123() {
  WytGuiBase::DateTime local;
  JuxLib::CJuxDateTime::Unpack(
      JuxLib::CJuxRuntime::GetCurrentDateTime(JuxLib::CJuxRuntime::GetCurrentUser()), local);
  if (!WytGuiBase::IsValidDateTime(local)) return {};
  return WytGuiBase::UniversalDateTime2RFC1123Str(WytGuiBase::GetUniversalDateTime(local));
}

bool IsHexText(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool IsAppStateKey(std::string_view text) {
  return text.size() >= kMinTokenLength && text.starts_with(kStateTokenPrefix);
}

std::string MakeStateToken(std::string_view key, std::string_view prefix) {
  if (key.empty() || IsAppStateKey(key)) return std::string(key);
  const std::string date = NowAsRfc1123();
  std::string token(prefix);
  if (!date.empty()) token.append(date).append("|");
  token.append(key);
  return token;
}

std::string SplitStateToken(std::string_view text, std::string& date, std::string_view prefix) {
  date.clear();
  if ((!text.empty() && !IsAppStateKey(text)) || !text.starts_with(prefix)) {
    return std::string(text);
  }
  const std::string_view rest = text.substr(prefix.size());
  if (rest.find(kDateEnd) == std::string_view::npos) return std::string(rest);
  const std::size_t bar = rest.find('|');
  date.assign(rest.substr(0, bar));
  return std::string(rest.substr(bar + 1));
}

bool IsGuidText(std::string_view text) {
  if (text.starts_with("{")) text.remove_prefix(1);
  constexpr std::array<std::size_t, 5> kGroups = {8, 4, 4, 4, 12};
  bool all_zero = true;
  for (std::size_t i = 0; i < kGroups.size(); ++i) {
    if (i > 0) {
      if (!text.starts_with("-")) return false;
      text.remove_prefix(1);
    }
    const std::string_view group = text.substr(0, kGroups[i]);
    if (group.size() != kGroups[i] || !IsHexText(group)) return false;
    all_zero = all_zero && group.find_first_not_of('0') == std::string_view::npos;
    text.remove_prefix(kGroups[i]);
  }
  return !all_zero;
}
