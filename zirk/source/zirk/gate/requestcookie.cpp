#include "gate/requestcookie.h"

#include <algorithm>

namespace {

constexpr std::string_view kSeparators = " :;";

}  // namespace

bool FindCookieValue(std::string_view cookies, std::string_view name, std::string& value) {
  value.clear();
  std::size_t start = 0;
  while (start < cookies.size()) {
    const std::size_t end = std::min(cookies.find_first_of(kSeparators, start), cookies.size());
    const std::string_view token = cookies.substr(start, end - start);
    if (token.size() > name.size() && token.substr(0, name.size()) == name &&
        token[name.size()] == '=') {
      value = token.substr(name.size() + 1);
      return true;
    }
    start = end + 1;
  }
  return false;
}
