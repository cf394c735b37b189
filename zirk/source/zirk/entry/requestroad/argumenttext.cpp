/*
 * Builds the pieces of the argument text: one escaped "&name=value" pair at a time, and a
 * repeatable 16-character text computed from a user's address alone, so no state has to be kept
 * for it.
 */
#include "entry/requestroad/argumenttext.h"

#include "juxlib/address.h"
#include "wytgui/escape.h"

#include <cstdint>

void AppendArgument(WytGuiBase::AnsiStr& argument_text, std::string_view name,
                    std::string_view value) {
  argument_text.AppendChar('&');
  argument_text.Append(name);
  argument_text.AppendChar('=');
  argument_text.Append(WytGuiBase::EscapeURL(value));
}

namespace {

// One round of the 96-bit mix, a row of three statements per line.
// clang-format off
void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
  a -= b; a -= c; a ^= c >> 13;
  b -= c; b -= a; b ^= a << 8;
  c -= a; c -= b; c ^= b >> 13;
  a -= b; a -= c; a ^= c >> 12;
  b -= c; b -= a; b ^= a << 16;
  c -= a; c -= b; c ^= b >> 5;
  a -= b; a -= c; a ^= c >> 3;
  b -= c; b -= a; b ^= a << 10;
  c -= a; c -= b; c ^= b >> 15;
}
// clang-format on

constexpr std::string_view kDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";

}  // namespace

std::string UserContextText(const JuxLib::CJuxObject& user) {
  const JuxLib::Address address = JuxLib::Address::FromID(user.GetID());
  std::uint32_t a = address.minor;
  std::uint32_t b = address.store;
  std::uint32_t c = address.object;
  Mix(a, b, c);
  std::string text;
  // Sixteen groups of 6 bits use up the 96 bits of a, b and c exactly.
  for (int group = 0; group < 16; ++group) {
    const int bit = group * 6;
    const std::uint32_t words[3] = {a, b, c};
    std::uint32_t value = words[bit / 32] >> (bit % 32);
    // A group can straddle two words: group 5 starts at bit 30, takes 2 bits from a and its upper
    // 4 from b << 2.
    if (bit % 32 > 26 && bit / 32 < 2) value |= words[bit / 32 + 1] << (32 - bit % 32);
    text += kDigits[value & 63];
  }
  return text;
}
