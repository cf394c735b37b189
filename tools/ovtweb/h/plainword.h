// Integers and booleans that the kernel value word holds itself, the values
// read and written most, as VARIANTs and back inline: what CJuxValue::CopyTo
// and CJuxValue::Init give for them, without a call into the kernel.
#pragma once

#include "com/variant.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

// VT_I8 for an integer or enumeration the word holds, VT_BOOL for a
// boolean, into `out`; false, leaving `out`, for any other word.
inline bool PlainVariantOfWord(const CJuxValue& value, VARIANT& out) {
  if (value.OwnsReference()) return false;
  switch (value.GetTag()) {
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      out.vt = VT_I8;
      out.llVal = value.GetPayload();
      return true;
    case JuxTag::kBoolean:
      out.vt = VT_BOOL;
      out.boolVal =
          static_cast<std::uint32_t>(value.GetPayload()) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    default:
      return false;
  }
}

// The word of a VT_I8 that fits the word or of a VT_BOOL, as
// CJuxInteger::FromInt64 and CJuxBoolean::FromBool make it; 0 for others.
inline std::uint64_t PlainWordOfVariant(const VARIANT& variant) {
  constexpr std::int64_t kInlineLimit = std::int64_t{1} << 55;
  if (variant.vt == VT_I8 && variant.llVal >= -kInlineLimit && variant.llVal < kInlineLimit) {
    return static_cast<std::uint64_t>(variant.llVal) << 8 |
           static_cast<std::uint64_t>(JuxTag::kInteger);
  }
  if (variant.vt == VT_BOOL) {
    return std::uint64_t{variant.boolVal != VARIANT_FALSE} << 8 |
           static_cast<std::uint64_t>(JuxTag::kBoolean);
  }
  return 0;
}

}  // namespace JuxLib
