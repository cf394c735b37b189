#include "statesvc/statekey.h"

#include "wytsec/random.h"

#include <fmt/format.h>
#include <microhttpd.h>

#include <algorithm>
#include <cctype>

namespace {

// Every "%" starts two hexadecimal digits. The decoder would keep a broken
// escape as it is, so that "%zz" and "%25zz" named one key.
bool EscapesAreWhole(std::string_view segment) {
  for (std::size_t i = segment.find('%'); i != std::string_view::npos;
       i = segment.find('%', i + 1)) {
    if (i + 2 >= segment.size() || !std::isxdigit(static_cast<unsigned char>(segment[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(segment[i + 2]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<std::string> DecodeKeySegment(std::string_view segment, std::string* error) {
  if (segment.empty()) {
    *error = "the key is empty";
    return std::nullopt;
  }
  if (segment.find('/') != std::string_view::npos) {
    *error = "the key is not one path segment";
    return std::nullopt;
  }
  if (!EscapesAreWhole(segment)) {
    *error = "the key holds a malformed percent escape";
    return std::nullopt;
  }
  // Decoding only shortens: a longer segment cannot decode within the bound.
  if (segment.size() > kMaxKeyBytes * 3) {
    *error = "the key is longer than 256 bytes";
    return std::nullopt;
  }
  std::string key(segment);
  key.resize(MHD_http_unescape(key.data()));
  if (key.size() > kMaxKeyBytes) {
    *error = "the key is longer than 256 bytes";
    return std::nullopt;
  }
  if (std::any_of(key.begin(), key.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
      })) {
    *error = "the key holds a control character";
    return std::nullopt;
  }
  return key;
}

std::optional<std::string> NewGuidKey() {
  std::string bytes;
  if (FAILED(WytOssSec::RandomBytes(16, bytes))) return std::nullopt;
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) hex += '-';
    hex += fmt::format("{:02x}", static_cast<unsigned char>(bytes[i]));
  }
  return hex;
}
