/*
 * Checks state keys against a fixed ASCII alphabet and length and builds entry URLs from them.
 * StateEntryUrl checks nothing itself, so its callers run IsValidStateKey first.
 */
#include "appstate/statekey.h"

#include "wythttpcli/urlescape.h"

#include <algorithm>

namespace {

bool IsKeyCharacter(char c) {
  // Explicit ranges keep the test independent of the locale.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("{}._~-").find(c) != std::string_view::npos;
}

}  // namespace

bool IsValidStateKey(std::string_view key) {
  return !key.empty() && key.size() <= kMaxStateKeyLength &&
         std::all_of(key.begin(), key.end(), IsKeyCharacter);
}

std::string StateEntryUrl(std::string_view address, std::string_view key) {
  std::string url(address);
  url += '/';
  url += WytOssHttpCli::EscapePathSegment(key);
  return url;
}
