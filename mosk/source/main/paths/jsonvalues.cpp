#include "paths/jsonvalues.h"

#include "wytgui/numbers.h"

#include <string_view>

namespace MoskPaths {

namespace {

constexpr std::string_view kOpening = "\":\"";
constexpr std::size_t kTenMegabytes = 10000000;

// The closing quote of the value from `start`: a quote behind an even
// number of backslashes (a backslash escapes the character after it).
std::size_t ClosingQuote(const std::string& text, std::size_t start) {
  for (std::size_t at = start; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at;
    }
  }
  return std::string::npos;
}

std::string SizeMarker(std::size_t bytes) {
  return "--------Size JSON-Value(" + WytGuiBase::UHyper2Str(bytes) +
         (bytes > kTenMegabytes ? " BYTES)<--------Exceeds-10MB-" : " BYTES)--------");
}

}  // namespace

void ShortenJsonValues(std::string& text, std::size_t limit) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t opening = text.find(kOpening, at);
    if (opening == std::string::npos) return;
    const std::size_t start = opening + kOpening.size();
    std::size_t closing = ClosingQuote(text, start);
    if (closing == std::string::npos) return;
    const std::size_t length = closing - start;
    if (length <= limit) {
      at = closing + 1;
      continue;
    }
    const std::string marker = SizeMarker(length);
    text.replace(start, length, marker);
    at = start + marker.size();
  }
}

}  // namespace MoskPaths
