// The step language's hot operators on the value word itself: integers,
// doubles, booleans and texts combined and compared without the general
// conversions of the OLE operators, giving exactly what VarAdd, VarSub,
// VarMul, VarMod, VarAnd, VarOr and VarCmp give for them. Each answers
// false for any other operand, or a case it leaves to those operators (an
// overflow, a division by zero), and then changes nothing.
#pragma once

#include "com/variant.h"
#include "language/jse/jseprogram.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// ASCII converts to and from UTF-16 unit for unit, in the same order, so
// the run works on the bytes of ASCII texts where it would on their BSTRs.
// In words that never reach past the text (two overlapping words for the
// last part), as SameKeyBytes compares keys: every text read is asked once.
inline bool IsAscii(std::string_view text) {
  const auto word = [&text](std::size_t at, auto zero) {
    std::memcpy(&zero, text.data() + at, sizeof zero);
    return zero;
  };
  const std::size_t size = text.size();
  if (size >= 8) {
    std::uint64_t high = word(size - 8, std::uint64_t{});
    for (std::size_t i = 0; i + 8 < size; i += 8) high |= word(i, std::uint64_t{});
    return (high & 0x8080808080808080u) == 0;
  }
  if (size >= 4) {
    return ((word(0, std::uint32_t{}) | word(size - 4, std::uint32_t{})) & 0x80808080u) == 0;
  }
  unsigned high = 0;
  for (const char c : text) high |= static_cast<unsigned char>(c);
  return (high & 0x80u) == 0;
}

// «+», «-», «*» and «%» of two 64-bit integers into `*result`; false for
// an overflow, a division by zero or another operator. Inline: the run
// takes it for two VT_I8 before anything else.
inline bool CombineIntegers(JseOperator op, std::int64_t x, std::int64_t y, std::int64_t* result) {
  switch (op) {
    case JseOperator::kAdd:
      return !__builtin_add_overflow(x, y, result);
    case JseOperator::kSubtract:
      return !__builtin_sub_overflow(x, y, result);
    case JseOperator::kMultiply:
      return !__builtin_mul_overflow(x, y, result);
    case JseOperator::kModulo:
      if (y == 0) return false;
      *result = y == -1 ? 0 : x % y;
      return true;
    default:
      return false;
  }
}

// «+», «-», «*» and «%» of two integers (VT_I2, VT_I4, VT_I8), or «+» of
// two texts, into an empty `target`.
bool CombineWords(JseOperator op, const VARIANT& left, const VARIANT& right, VARIANT* target);

// The VarCmp order of two integers, two doubles or two texts.
bool CompareWords(const VARIANT& left, const VARIANT& right, HRESULT* order);

// «&&» and «||» of two booleans into an empty `target`, as VarAnd and VarOr
// give them. Inline: conditions join their parts with it.
inline bool CombineBooleans(bool is_or, const VARIANT& left, const VARIANT& right,
                            VARIANT* target) {
  if (left.vt != VT_BOOL || right.vt != VT_BOOL) return false;
  target->vt = VT_BOOL;
  target->boolVal = static_cast<VARIANT_BOOL>(is_or ? left.boolVal | right.boolVal
                                                    : left.boolVal & right.boolVal);
  return true;
}
