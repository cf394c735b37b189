#include "gate/requestcookie.h"

#include <algorithm>

namespace {

// The bytes that end a token. Asked for every byte of a name and a value:
// plain comparisons, no search of a list of them.
bool IsSeparator(char c) { return c == ' ' || c == ':' || c == ';'; }

}  // namespace

bool FindCookieValue(std::string_view cookies, std::string_view name, std::string& value) {
  value.clear();
  // No token holds a separator, so no token can begin with such a name.
  if (std::any_of(name.begin(), name.end(), IsSeparator)) return false;
  // Headers of several KiB are read on every public request: the search
  // goes from one "=" to the next (the C library's scan, many bytes a step)
  // and keeps the first that ends the name at the start of a token.
  for (std::size_t equals = cookies.find('=', name.size()); equals != std::string_view::npos;
       equals = cookies.find('=', equals + 1)) {
    const std::size_t at = equals - name.size();
    if ((at == 0 || IsSeparator(cookies[at - 1])) && cookies.substr(at, name.size()) == name) {
      const auto end = std::find_if(cookies.begin() + equals + 1, cookies.end(), IsSeparator);
      value.assign(cookies.begin() + equals + 1, end);
      return true;
    }
  }
  return false;
}
