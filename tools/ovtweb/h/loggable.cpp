#include "h/loggable.h"

#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <fmt/format.h>

namespace {

// 48 bits: enough to correlate lines, too few to stand for the value.
constexpr std::size_t kDigestChars = 8;

std::string Loggable(std::string_view value) {
  const std::string digest =
      WytOssSec::CreateDigest(value, WytOssSec::kDigestSha256, WytOssSec::kSecEncodingBase64Url);
  return fmt::format("len={} h={}", value.size(), std::string_view(digest).substr(0, kDigestChars));
}

}  // namespace

std::string LoggableSecret(std::string_view value) {
  // Most state parts of a request are absent: their line is always the same.
  static const std::string kEmpty = Loggable({});
  return value.empty() ? kEmpty : Loggable(value);
}
