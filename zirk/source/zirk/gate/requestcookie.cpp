#include "gate/requestcookie.h"

#include <algorithm>

namespace {

// The pieces of a Cookie header end at " ", ":" or ";"; one test per byte,
// as headers of several KiB are read on every public request.
bool IsSeparator(char c) { return c == ' ' || c == ':' || c == ';'; }

}  // namespace

bool FindCookieValue(std::string_view cookies, std::string_view name, std::string& value) {
  value.clear();
  std::size_t start = 0;
  while (start < cookies.size()) {
    const std::size_t end =
        static_cast<std::size_t>(std::find_if(cookies.begin() + static_cast<std::ptrdiff_t>(start),
                                              cookies.end(), IsSeparator) -
                                 cookies.begin());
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
