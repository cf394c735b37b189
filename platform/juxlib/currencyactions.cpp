/*
 * Converts and compares currency values through two actions bound by RegisterCurrencyActions. Both
 * read their parameters from the call, take the fields of the aggregate with Field and AmountOf,
 * and write the answer back as a parameter. Conversion goes through the euro, using the table of
 * rates; comparison uses no rates and so needs equal currencies.
 */
#include "juxlib/currencyactions.h"

#include "juxlib/aggregate.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace JuxLib {
namespace {

constexpr ObjectId kCurrencyField = MakeId(1, 3609);
constexpr ObjectId kAmountField = MakeId(1, 3610);

struct CurrencyRate {
  std::int64_t code;
  long double per_euro;
};

// Each rate is the number of units for one euro, so the euro itself is 1.
constexpr CurrencyRate kRates[] = {{978, 1.0L}, {840, 1.08L}, {756, 0.95L}};

std::optional<long double> RateOf(std::int64_t code) {
  for (const CurrencyRate& rate : kRates) {
    if (rate.code == code) return rate.per_euro;
  }
  return std::nullopt;
}

CJuxValue Field(const CJuxAggregate& value, ObjectId field) {
  return value.GetAttributeValue(Store::Get().MakeObject(field), 0);
}

// The amount of a currency value; none when it holds no decimal number.
std::optional<long double> AmountOf(const CJuxAggregate& value) {
  const std::string text = CJuxString::ConvertToString(Field(value, kAmountField));
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long double amount = std::strtold(text.c_str(), &end);
  // The whole text must be a number: "12.5" passes, while "12.5 EUR" stops at the blank and gives
  // none.
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  return amount;
}

std::string AmountText(long double amount, std::int64_t decimals) {
  // Keeps the places within 0 to 14, whatever the caller asks for.
  const int places = static_cast<int>(decimals < 0 ? 0 : (decimals > 14 ? 14 : decimals));
  const long double scale = std::pow(10.0L, places);
  // Rounds before printing, because printf formatting has its own rule for ties. For 10.8054 and
  // two places, 1080.54 becomes 1081 and the text is "10.81".
  const long double rounded = std::round(amount * scale) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Lf", places, rounded);
  return text;
}

HRESULT ConvertCurrency(ActionContext& call) {
  const std::int64_t wanted = GetParameterValue(call.method, 1).ToInteger();
  const CJuxAggregate value = CJuxAggregate::FromValue(GetParameterValue(call.method, 2));
  const std::optional<long double> from = RateOf(Field(value, kCurrencyField).ToInteger());
  const std::optional<long double> to = RateOf(wanted);
  const std::optional<long double> amount = AmountOf(value);
  // Checked before anything is written, so a refused call leaves parameter 2 as it was.
  if (!from || !to || !amount) return E_INVALIDARG;
  CJuxAggregate converted = value.Copy();
  const std::string text =
      AmountText(*amount / *from * *to, GetParameterValue(call.method, 3).ToInteger());
  HRESULT hr = converted.SetAttributeValue(Store::Get().MakeObject(kCurrencyField),
                                           CJuxEnum::FromInt64(wanted));
  if (SUCCEEDED(hr)) {
    hr = converted.SetAttributeValue(Store::Get().MakeObject(kAmountField),
                                     CJuxString::FromCStr(text.c_str()));
  }
  if (FAILED(hr)) return hr;
  // Reached only when both fields were set, so the caller does not get a new currency with an old
  // amount.
  return SetParameter(call.method, 2, CJuxObject(), converted);
}

std::int64_t CompareAmounts(const CJuxAggregate& first, const CJuxAggregate& second) {
  const CJuxValue first_currency = Field(first, kCurrencyField);
  const CJuxValue second_currency = Field(second, kCurrencyField);
  const std::optional<long double> a = AmountOf(first);
  const std::optional<long double> b = AmountOf(second);
  if (!HasValue(first_currency) || !HasValue(second_currency) ||
      first_currency.ToInteger() != second_currency.ToInteger() || !a || !b) {
    return kCurrencyNotComparable;
  }
  // Compares numbers, not texts: "2" is less than "10", and "2.50" equals "2.5".
  if (*a < *b) return kCurrencyLess;
  return *a > *b ? kCurrencyGreater : kCurrencyEqual;
}

HRESULT CompareCurrency(ActionContext& call) {
  // Values that cannot be compared are a result, not an error; the HRESULT tells only whether
  // parameter 3 was set.
  const std::int64_t result =
      CompareAmounts(CJuxAggregate::FromValue(GetParameterValue(call.method, 1)),
                     CJuxAggregate::FromValue(GetParameterValue(call.method, 2)));
  return SetParameter(call.method, 3, CJuxObject(), CJuxEnum::FromInt64(result));
}

}  // namespace

void RegisterCurrencyActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionConvertCurrency, ConvertCurrency);
  registry.BindBuiltIn(kActionCompareCurrency, CompareCurrency);
}

}  // namespace JuxLib
