#include "h/mobileuseragent.h"

#include "wytgui/ansichar.h"

#include <algorithm>
#include <initializer_list>
#include <string>

bool IsMobileUserAgent(std::string_view user_agent) {
  std::string lower(user_agent);
  std::ranges::transform(lower, lower.begin(), WytGuiBase::AnsiChar::ToLower);
  return std::ranges::any_of(
      std::initializer_list<std::string_view>{"ipad", "iphone", "android", "iemobile"},
      [&lower](std::string_view part) { return lower.find(part) != std::string::npos; });
}
