/*
 * Escapes text through libcurl and copies the result, so that the unique_ptr can return libcurl's
 * buffer to curl_free.
 */
#include "wythttpcli/urlescape.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

namespace WytOssHttpCli {

std::string EscapePathSegment(std::string_view text) {
  // libcurl takes the length as an int and reads 0 as a request to call strlen, which a
  // string_view cannot support.
  if (text.empty() || text.size() >= INT_MAX) return {};
  // libcurl ignores the handle here.
  std::unique_ptr<char, decltype(&curl_free)> escaped(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
  return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace WytOssHttpCli
