// The kernel's currency actions: conversion at the stand-in's rates and the
// comparison of two currency values.
#include "juxlib/currencyactions.h"

#include "juxlib/aggregate.h"
#include "juxlib/juxtoolsmethod.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

// Runs the two currency actions through JuxMethodEngineCall, the way a caller reaches them, and
// checks both the status and the parameters they write. Each test starts from a reset action
// registry and a loaded engine model, and builds its currency values with Amount. The conversion
// and comparison tests walk tables of cases, so a new case is one more row.
CJuxObject CurrencyObject(ObjectId id) { return Store::Get().MakeObject(id); }

// A currency of 0 or a null amount leaves that field unset, which is how the cases build
// incomplete values.
CJuxAggregate Amount(std::int64_t currency, const char* amount) {
  CJuxAggregate value = CJuxAggregate::Create(CurrencyObject(MakeId(1, 3611)));
  EXPECT_TRUE(HasValue(value));
  if (currency != 0) {
    EXPECT_EQ(S_OK, value.SetAttributeValue(CurrencyObject(MakeId(1, 3609)),
                                            CJuxEnum::FromInt64(currency)));
  }
  if (amount != nullptr) {
    EXPECT_EQ(S_OK, value.SetAttributeValue(CurrencyObject(MakeId(1, 3610)),
                                            CJuxString::FromCStr(amount)));
  }
  return value;
}

class CurrencyActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is shared by the tests, so a binding removed by one must be put back before the
    // next.
    ActionRegistry::Get().Reset();
    Testing::LoadEngineModel();
  }
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(CurrencyActionsTest, AnUnboundConversionIsNotOfferedUntilTheReset) {
  const CJuxObject configuration = CurrencyObject(Meta::kComponentObject);
  const CJuxObject convert = CurrencyObject(kActionConvertCurrency);
  ActionRegistry::Get().Unbind(kActionConvertCurrency);
  // The missing binding already shows in the status of the new call, before any Run.
  EXPECT_EQ(OLE_E_BLANK,
            JuxTools::JuxMethodEngineCall(transaction_, convert, configuration).GetStatus());
  ActionRegistry::Get().Reset();
  EXPECT_EQ(S_OK, JuxTools::JuxMethodEngineCall(transaction_, convert, configuration).GetStatus());
}

TEST_F(CurrencyActionsTest, AnAmountConvertsAtTheFixedRates) {
  struct Case {
    std::int64_t from;
    const char* amount;
    std::int64_t to;
    std::int64_t decimals;
    HRESULT result;
    const char* converted;
  };
  // The amount is rounded once, after conversion: 10.005 euros times 1.08 is 10.8054, hence 10.81,
  // and 12.345 times 0.95 is 11.72775, which gives 12 at no decimals. Code 124 has no rate and a
  // null amount has no number, so both are refused.
  const Case cases[] = {
      {978, "100", 840, 2, S_OK, "108.00"},
      {840, "10.80", 978, 2, S_OK, "10.00"},
      {978, "12.345", 756, 0, S_OK, "12"},
      {978, "10.005", 840, 2, S_OK, "10.81"},
      {978, "1", 978, 3, S_OK, "1.000"},
      {124, "1", 978, 2, E_INVALIDARG, nullptr},
      {978, nullptr, 840, 2, E_INVALIDARG, nullptr},
  };
  const CJuxObject configuration = CurrencyObject(Meta::kComponentObject);
  for (const Case& c : cases) {
    // Names the case in a failure message; a null amount shows as "-" because it cannot be added
    // to a string.
    SCOPED_TRACE(std::to_string(c.from) + " " + (c.amount ? c.amount : "-"));
    JuxTools::JuxMethodEngineCall call(transaction_, CurrencyObject(kActionConvertCurrency),
                                       configuration);
    ASSERT_EQ(S_OK, call.SetParameter(1, CJuxObject(), CJuxEnum::FromInt64(c.to)));
    ASSERT_EQ(S_OK, call.SetParameter(2, CJuxObject(), Amount(c.from, c.amount)));
    ASSERT_EQ(S_OK, call.SetParameter(3, CJuxObject(), CJuxInteger::FromInt64(c.decimals)));
    EXPECT_EQ(c.result, call.Run());
    // A refused conversion has no result to read.
    if (c.converted == nullptr) continue;
    const CJuxAggregate converted =
        CJuxAggregate::FromValue(call.GetParameterValue(2, CJuxObject()));
    // The currency must change along with the amount, or the value would state the new number in
    // the old currency.
    EXPECT_EQ(c.to, converted.GetAttributeValue(CurrencyObject(MakeId(1, 3609)), 0).ToInteger());
    // The amount field holds a float: the rounded decimal text read back.
    EXPECT_DOUBLE_EQ(std::stod(c.converted),
                     converted.GetAttributeValue(CurrencyObject(MakeId(1, 3610)), 0).ToDouble());
  }
}

TEST_F(CurrencyActionsTest, AmountsOfOneCurrencyCompare) {
  struct Case {
    CJuxAggregate first;
    CJuxAggregate second;
    std::int64_t result;
  };
  // The pair 2 and 10 would order the other way as text, and 2.50 against 2.5 would differ. The
  // last three rows cover differing currencies, a missing currency and a missing amount.
  const Case cases[] = {
      {Amount(978, "2"), Amount(978, "10"), kCurrencyLess},
      {Amount(978, "10"), Amount(978, "2"), kCurrencyGreater},
      {Amount(978, "2.50"), Amount(978, "2.5"), kCurrencyEqual},
      {Amount(978, "2"), Amount(840, "2"), kCurrencyNotComparable},
      {Amount(0, "2"), Amount(978, "2"), kCurrencyNotComparable},
      {Amount(978, nullptr), Amount(978, "2"), kCurrencyNotComparable},
  };
  for (const Case& c : cases) {
    JuxTools::JuxMethodEngineCall call(transaction_, CurrencyObject(kActionCompareCurrency),
                                       CurrencyObject(MakeId(1, 3611)));
    ASSERT_EQ(S_OK,
              call.SetParameter(1, CJuxObject(), CJuxValueArray::FromAggregates(&c.first, 1)));
    ASSERT_EQ(S_OK, call.SetParameter(2, CJuxObject(), c.second));
    // Run succeeds for the pairs that cannot be compared too; only parameter 3 tells them apart.
    ASSERT_EQ(S_OK, call.Run());
    EXPECT_EQ(c.result, call.GetParameterValue(3, CJuxObject()).ToInteger());
  }
}

}  // namespace
}  // namespace JuxLib
