// GUIDs: interface and class ids, their "{...}" text form, comparison and hash.
#pragma once

#include "com/types.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  // Two word compares: interface tables compare ids on every query, and a
  // library call per compare is most of a query's cost.
  friend bool operator==(const GUID& a, const GUID& b) {
    std::uint64_t a_words[2];
    std::uint64_t b_words[2];
    std::memcpy(a_words, &a, sizeof a_words);
    std::memcpy(b_words, &b, sizeof b_words);
    return ((a_words[0] ^ b_words[0]) | (a_words[1] ^ b_words[1])) == 0;
  }
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr IID IID_NULL = GUID_NULL;

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces optional, any case).
std::optional<GUID> ParseGuid(std::string_view text);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hex digits.
std::string FormatGuid(const GUID& guid);

// Compile-time GUID from its text form without braces, for interface ids:
//   static constexpr IID kIid = MakeGuid("00000000-0000-0000-C000-000000000046");
consteval GUID MakeGuid(const char (&s)[37]) {
  auto hex = [](char c) -> std::uint32_t {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    throw "bad hex digit in GUID";
  };
  auto field = [&](int from, int digits) {
    std::uint32_t v = 0;
    for (int i = 0; i < digits; ++i) v = v * 16 + hex(s[from + i]);
    return v;
  };
  if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') throw "bad GUID text";
  GUID g{field(0, 8),
         static_cast<std::uint16_t>(field(9, 4)),
         static_cast<std::uint16_t>(field(14, 4)),
         {}};
  const int bytes[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(field(bytes[i], 2));
  return g;
}

template <>
struct std::hash<GUID> {
  std::size_t operator()(const GUID& g) const noexcept {
    std::uint64_t halves[2];
    std::memcpy(halves, &g, sizeof halves);
    return std::hash<std::uint64_t>{}(halves[0] * 0x9E3779B97F4A7C15ull ^ halves[1]);
  }
};

// The interface id of an interface type: every interface declares
// `static constexpr IID kIid`.
template <class T>
constexpr const IID& uuidof() {
  return T::kIid;
}
