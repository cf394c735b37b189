#include "gate/requestcookie.h"

#include <algorithm>
#include <functional>

namespace {

constexpr std::string_view kSeparators = " :;";

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

}  // namespace

bool FindCookieValue(std::string_view cookies, std::string_view name, std::string& value) {
  value.clear();
  // No token holds a separator, so no token can begin with such a name.
  if (std::any_of(name.begin(), name.end(), IsSeparator)) return false;
  // Headers of several KiB are read on every public request: the search
  // skips ahead by up to the name's length from one occurrence to the next
  // and keeps the first that begins a token and is followed by "=".
  const std::boyer_moore_horspool_searcher searcher(name.begin(), name.end());
  for (auto from = cookies.begin();;) {
    const auto found = std::search(from, cookies.end(), searcher);
    if (found == cookies.end()) return false;
    const auto at = static_cast<std::size_t>(found - cookies.begin());
    const std::size_t start = at + name.size() + 1;
    if ((at == 0 || IsSeparator(cookies[at - 1])) && start <= cookies.size() &&
        cookies[start - 1] == '=') {
      const std::size_t end = cookies.find_first_of(kSeparators, start);
      value = cookies.substr(start, end == std::string_view::npos ? end : end - start);
      return true;
    }
    from = found + 1;
  }
}
