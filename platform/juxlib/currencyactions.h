// The kernel's currency actions, as built-in actions for every object. A
// currency value is an aggregate holding the currency JUX.1.1.1.3609 (an
// enumeration value of the ISO 4217 numeric codes, JUX.1.1.1.3608) and the
// amount JUX.1.1.1.3610 (a decimal number as text).
//
//   ConvertCurrency (JUX.1.1.1.3607)    1 the currency wanted, 2 in and out
//       the currency value, 3 the decimals of the result: the amount at the
//       stand-in's fixed rates (978 euro, 840 US dollar, 756 Swiss franc;
//       a plausible demo, no market data), rounded half away from zero;
//       E_INVALIDARG for a currency it has no rate for or no amount
//   CompareCurrency (JUX.1.1.1.12517)   1 and 2 the currency values (a value
//       or a one-element list each), 3 out the comparison result
//       (JUX.1.1.1.12515): 1 equal, 3 less, 4 greater, 2 not comparable (the
//       currencies differ, or a value lacks a currency or an amount)
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionConvertCurrency = MakeId(1, 3607);
inline constexpr ObjectId kActionCompareCurrency = MakeId(1, 12517);

// The comparison results.
inline constexpr std::int64_t kCurrencyEqual = 1;
inline constexpr std::int64_t kCurrencyNotComparable = 2;
inline constexpr std::int64_t kCurrencyLess = 3;
inline constexpr std::int64_t kCurrencyGreater = 4;

void RegisterCurrencyActions(ActionRegistry& registry);

}  // namespace JuxLib
