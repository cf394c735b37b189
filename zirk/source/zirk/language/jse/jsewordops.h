// The step language's hot operators on the value word itself: integers,
// doubles, booleans and texts combined and compared without the general
// conversions of the OLE operators, giving exactly what VarAdd, VarSub,
// VarMul, VarMod, VarAnd, VarOr and VarCmp give for them. Each answers
// false for any other operand, or a case it leaves to those operators (an
// overflow, a division by zero), and then changes nothing.
#pragma once

#include "com/variant.h"
#include "language/jse/jseprogram.h"

#include <cstdint>
#include <string_view>

// ASCII converts to and from UTF-16 unit for unit, in the same order, so
// the run works on the bytes of ASCII texts where it would on their BSTRs.
inline bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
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
