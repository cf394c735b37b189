/*
 * Turns kernel addresses, identifications and model references into text and back. The readers
 * share one pattern: TakeUntil cuts the view at a separator and leaves the tail for the next step,
 * small readers check the pieces, and one bad piece makes the whole text fail. They are strict
 * about spelling, refusing leading zeros in numbers, surplus parts and empty pieces.
 */
#include "juxlib/address.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace JuxLib {
namespace {

constexpr std::string_view kPrefix = "JUX.";
// Between an identification's address and its version number.
constexpr std::string_view kVersionMark = "@v";
constexpr std::size_t kMaxNameLength = 128;

// A decimal number without sign or leading zeros, at most `max`.
std::optional<std::uint64_t> ReadNumber(std::string_view text, std::uint64_t max) {
  // Ten digits are enough for 4294967295, the top of a 32-bit version, and keep the value at
  // 9999999999 or less, far from overflowing 64 bits. A lone "0" passes, "007" does not.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// Splits `text` at the first `separator`: the head, and the tail in `rest`.
std::string_view TakeUntil(std::string_view& rest, char separator, bool& found) {
  const std::size_t at = rest.find(separator);
  found = at != std::string_view::npos;
  std::string_view head = rest.substr(0, at);
  // `found` tells a missing separator from an empty tail: "1" and "1." both give the head "1" and
  // an empty rest.
  rest = found ? rest.substr(at + 1) : std::string_view{};
  return head;
}

// Exactly `digits` decimal digits.
std::optional<int> ReadFixed(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "yyyy-mm-ddThh:mm:ss".
std::optional<WytGuiBase::DateTime> ReadStamp(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = ReadFixed(text.substr(0, 4), 4);
  const auto month = ReadFixed(text.substr(5, 2), 2);
  const auto day = ReadFixed(text.substr(8, 2), 2);
  const auto hour = ReadFixed(text.substr(11, 2), 2);
  const auto minute = ReadFixed(text.substr(14, 2), 2);
  const auto second = ReadFixed(text.substr(17, 2), 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  WytGuiBase::DateTime stamp{*year, *month, *day, *hour, *minute, *second};
  // The digit checks alone would let a month 99 through.
  if (!WytGuiBase::IsValidDateTime(stamp)) return std::nullopt;
  return stamp;
}

// "a.b" of a component version.
bool ReadVersion(std::string_view text, Reference& reference) {
  bool found = false;
  // This has to run before the minor number is read: it sets `found` and cuts `text` down to what
  // follows the dot. "2.15" gives 2 and 15; "1.2.3" leaves "2.3", which ReadNumber refuses for its
  // dot.
  const auto major = ReadNumber(TakeUntil(text, '.', found), 0xFFFF);
  const auto minor = found ? ReadNumber(text, 0xFFFF) : std::nullopt;
  if (!major || !minor) return false;
  reference.has_version = true;
  reference.major = static_cast<std::uint16_t>(*major);
  reference.minor = static_cast<std::uint16_t>(*minor);
  return true;
}

// "COMPONENT" or "COMPONENT@a.b" into `reference`.
bool ReadComponent(std::string_view text, Reference& reference) {
  bool has_version = false;
  const std::string_view name = TakeUntil(text, '@', has_version);
  if (!IsValidModelName(name)) return false;
  if (has_version && !ReadVersion(text, reference)) return false;
  reference.component = name;
  return true;
}

}  // namespace

std::size_t Address::Write(char (&text)[kTextCapacity]) const {
  if (IsNull()) {
    text[0] = 0;
    return 0;
  }
  char* end = std::copy(kPrefix.begin(), kPrefix.end(), text);
  const std::uint32_t parts[] = {major, minor, store, object & kMaxObject};
  for (std::uint32_t part : parts) {
    // `end` is still at the end of the prefix only for the first part, so dots go between parts.
    // Major 1, minor 11, store 0 and object 5 give "JUX.1.11.0.5" and the length 12.
    if (end != text + kPrefix.size()) *end++ = '.';
    end = std::to_chars(end, text + kTextCapacity - 1, part).ptr;
  }
  *end = 0;
  return static_cast<std::size_t>(end - text);
}

std::string Address::ToString() const {
  char text[kTextCapacity];
  return std::string(text, Write(text));
}

std::optional<ParsedAddress> ParseAddress(std::string_view text) {
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  bool has_stamp = false;
  std::string_view numbers = TakeUntil(text, '@', has_stamp);
  const std::uint64_t limits[] = {0xFFFF, 0xFFFF, 0xFF, Address::kMaxObject};
  std::uint64_t parts[4] = {};
  for (int i = 0; i < 4; ++i) {
    bool more = false;
    const std::string_view part = TakeUntil(numbers, '.', more);
    const auto value = ReadNumber(part, limits[i]);
    // A dot must follow each of the first three parts but not the fourth, so "JUX.1.2.3" and
    // "JUX.1.2.3.4.5" both fail.
    if (!value || more != (i < 3)) return std::nullopt;
    parts[i] = *value;
  }
  // Minor and store may be 0; major and object may not.
  if (parts[0] == 0 || parts[3] == 0) return std::nullopt;
  ParsedAddress parsed;
  parsed.address =
      Address{static_cast<std::uint16_t>(parts[0]), static_cast<std::uint16_t>(parts[1]),
              static_cast<std::uint8_t>(parts[2]), static_cast<std::uint32_t>(parts[3])};
  if (has_stamp) {
    // `text` is now the part after '@'. An empty one fails too, so a trailing '@' is not taken for
    // an address without a stamp.
    parsed.stamp = ReadStamp(text);
    if (!parsed.stamp) return std::nullopt;
  }
  return parsed;
}

std::string FormatStampedAddress(const Address& address, const WytGuiBase::DateTime& stamp) {
  // The zero padding is needed because ReadStamp expects 19 characters with separators at fixed
  // positions.
  return fmt::format("{}@{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", address.ToString(), stamp.year,
                     stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second);
}

std::string FormatIdentification(ObjectId id, std::uint32_t version) {
  std::string text = Address::FromID(id).ToString();
  if (version != 0 && !text.empty()) text += fmt::format("{}{}", kVersionMark, version);
  return text;
}

std::optional<Identification> ParseIdentification(std::string_view text) {
  const std::size_t mark = text.find(kVersionMark);
  const auto parsed = ParseAddress(text.substr(0, mark));
  // Only "@v" was cut off above, so an address with a stamp arrives here whole and is refused: an
  // identification carries a version or nothing.
  if (!parsed || parsed->stamp) return std::nullopt;
  Identification result{parsed->address.GetID(), 0};
  if (mark == std::string_view::npos) return result;
  const auto version = ReadNumber(text.substr(mark + kVersionMark.size()), 0xFFFFFFFF);
  // 0 stands for no version and is written without a mark, so "@v0" is refused.
  if (!version || *version == 0) return std::nullopt;
  result.version = static_cast<std::uint32_t>(*version);
  return result;
}

bool IsValidModelName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    // The set leaves out '.', ':' and '@', which separate the parts of a reference, so a name can
    // never contain a separator.
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::optional<Reference> ParseReference(std::string_view text) {
  Reference reference;
  bool qualified = false;
  const std::string_view head = TakeUntil(text, ':', qualified);
  if (!qualified) {
    if (!IsValidModelName(head)) return std::nullopt;
    reference.name = head;
    return reference;
  }
  // `text` now holds what follows the first ':', so a second colon fails as a bad character in the
  // name.
  if (!ReadComponent(head, reference) || !IsValidModelName(text)) return std::nullopt;
  reference.name = text;
  return reference;
}

std::optional<Reference> ParseComponentReference(std::string_view text) {
  Reference reference;
  if (!ReadComponent(text, reference)) return std::nullopt;
  return reference;
}

std::string FormatReference(const Reference& reference) {
  std::string text = reference.component;
  if (reference.has_version) text += fmt::format("@{}.{}", reference.major, reference.minor);
  if (!reference.name.empty()) {
    if (!text.empty()) text += ':';
    text += reference.name;
  }
  return text;
}

}  // namespace JuxLib
