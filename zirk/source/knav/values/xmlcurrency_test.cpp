// The currency control: its value shown and edited with the user's currency
// settings, its texts, its read-back, its comparison and grouping, and the
// inputs of a search range.
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "values/testdata/valuemodel.h"
#include "values/testdata/valuesite.h"
#include "values/xmlcurr.h"
#include "wytgui/setup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace xmlcurrency_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxEnum;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using knav_testing::ValueModel;

// The options in the order the control writes them. The preselection case skips the first 12
// characters, the opening OptionList tag, to put an empty option in front, so this text has to
// begin with exactly that tag.
constexpr char kCurrencyOptions[] =
    "<OptionList><Option value=\"978\">EUR</Option><Option value=\"840\">USD</Option>"
    "<Option value=\"756\">CHF</Option></OptionList>";

// Binds controls to the definitions of ValueModel and takes the resulting currency values apart
// for the checks.
class CurrencyTest : public knav_testing::ValueControlTest {
 protected:
  // A fatal failure in the base SetUp returns only from that function, so it is asked for here
  // before the model is loaded on a half-built fixture.
  void SetUp() override {
    knav_testing::ValueControlTest::SetUp();
    if (HasFatalFailure()) return;
    ValueModel::Load();
  }
  // Each call creates and binds a new control, so nothing kept in one control's members reaches
  // the next call.
  ComPtr<ComObject<CXMLCurr>> Currency(JuxLib::ObjectId definition = ValueModel::kCost) {
    return Bound<CXMLCurr>(definition);
  }
  static std::string Text(const CJuxValue& value) { return CJuxString::ConvertToString(value); }
  // Gives the amount as the value holds it, without the field's decimals: 12.5 reads back as
  // "12.5" although the control writes "12.50". The value must be a currency aggregate.
  static std::string Amount(const CJuxValue& value) {
    return Text(JuxLib::CJuxAggregate::FromValue(value.Scalar())
                    .GetAttributeValue(*JuxRef_currencyamount(), 0));
  }
  // The enumeration number of the currency, such as 978, not its reference text "EUR".
  static std::int64_t Code(const CJuxValue& value) {
    return JuxLib::CJuxAggregate::FromValue(value.Scalar())
        .GetAttributeValue(*JuxRef_currencycode(), 0)
        .ToInteger();
  }
};

// Compares the complete markup for each combination of user settings, so a changed attribute,
// element or element order fails here.
TEST_F(CurrencyTest, TheValueShowsWithTheUsersCurrencySettings) {
  struct Case {
    const char* what;
    JuxLib::ObjectId definition;
    // An initializer_list does not own its elements. Brace-initialising the cases array keeps them
    // alive as long as the array, but a Case copied out of it would not.
    std::initializer_list<std::pair<JuxLib::ObjectId, CJuxValue>> settings;
    CJuxValue value;
    bool edit;
    std::string written;
  };
  const CJuxValue euro = CJuxEnum::FromInt64(978);
  // Hiding applies only when the value's currency is the default one: with 978 as default, 978 is
  // written with withcurrency="0" and no currency text, while 840 still shows "USD". The reference
  // amount needs a reference currency in the settings and a definition that allows it: the same
  // 12.5 gives 13.50 for kPrice and no ViewRefCurrency for kListPrice.
  const Case cases[] = {
      {"unset in view", ValueModel::kCost, {}, CJuxValue::Unset(), false, ""},
      {"blank in view", ValueModel::kCost, {}, CJuxValue(), false, ""},
      {"the default preselected",
       ValueModel::kCost,
       {{JuxId_envdefaultcurrency, euro}},
       CJuxValue::Unset(),
       true,
       std::string("<CurrencyControl withcurrency=\"1\" isedit=\"1\"><EditEnum intvalue=\"978\" "
                   "defaultstr=\"EUR\"><OptionList><Option/>") +
           (kCurrencyOptions + std::strlen("<OptionList>")) +
           "</EditEnum><EditNumber maxlength=\"17\" size=\"17\"/></CurrencyControl>"},
      {"the default hidden",
       ValueModel::kCost,
       {{JuxId_envdefaultcurrency, euro}, {JuxId_envhidecurrency, CJuxBoolean::FromBool(true)}},
       ValueModel::Amount(978, "12.5"),
       true,
       "<CurrencyControl withcurrency=\"0\" isedit=\"1\"><EditNumber maxlength=\"17\" "
       "size=\"17\">12.50</EditNumber></CurrencyControl>"},
      {"another currency not hidden",
       ValueModel::kCost,
       {{JuxId_envdefaultcurrency, euro}, {JuxId_envhidecurrency, CJuxBoolean::FromBool(true)}},
       ValueModel::Amount(840, "3"),
       false,
       "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>USD</ViewString>"
       "<ViewNumber>3.00</ViewNumber></CurrencyControl>"},
      {"a reference currency",
       ValueModel::kPrice,
       {{JuxId_envrefcurrency, CJuxEnum::FromInt64(840)}},
       ValueModel::Amount(978, "12.5", ValueModel::kPriced),
       false,
       "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>EUR</ViewString>"
       "<ViewNumber>12.50</ViewNumber><ViewRefCurrency><ViewString>USD</ViewString>"
       "<ViewNumber>13.50</ViewNumber></ViewRefCurrency></CurrencyControl>"},
      {"its decimals from the configuration, its text omitted",
       ValueModel::kPrice,
       {{JuxId_envrefcurrency, CJuxEnum::FromInt64(756)},
        {JuxId_envomitrefcurrency, CJuxBoolean::FromBool(true)}},
       ValueModel::Amount(978, "12.5", ValueModel::kPriced),
       false,
       "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>EUR</ViewString>"
       "<ViewNumber>12.50</ViewNumber><ViewRefCurrency><ViewNumber>12</ViewNumber>"
       "</ViewRefCurrency></CurrencyControl>"},
      {"no reference for the attribute",
       ValueModel::kListPrice,
       {{JuxId_envrefcurrency, CJuxEnum::FromInt64(840)}},
       ValueModel::Amount(978, "12.5", ValueModel::kPriced),
       false,
       "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>EUR</ViewString>"
       "<ViewNumber>12.50</ViewNumber></CurrencyControl>"},
      {"no reference without a configuration",
       ValueModel::kCost,
       {{JuxId_envrefcurrency, CJuxEnum::FromInt64(840)}},
       ValueModel::Amount(978, "12.5"),
       false,
       "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>EUR</ViewString>"
       "<ViewNumber>12.50</ViewNumber></CurrencyControl>"},
      // The owner's digits and decimals, from the value path, in edit mode
      // too.
      {"the amount alone",
       ValueModel::kAmountText,
       {},
       CJuxString::FromCStr("7.5"),
       true,
       "<ViewNumber>7.50</ViewNumber>"},
  };
  // Needed by the last case: its value is a plain string bound to kAmountText, and the two
  // decimals that turn "7.5" into "7.50" come from the owner in this path.
  site->path_definitions = JuxLib::CJuxValueArray::FromObjects(
      std::array<CJuxValue, 2>{knav_testing::FieldModel::Object(ValueModel::kCost),
                               knav_testing::FieldModel::Object(ValueModel::kAmountText)}
          .data(),
      2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings are in place before the control is bound and writes.
    ValueModel::LogIn(c.settings);
    auto control = Currency(c.definition);
    EXPECT_EQ(S_OK, c.edit ? control->EditValue(&c.value, nullptr) : control->ViewValue(&c.value));
    EXPECT_EQ(c.written, Written());
    // A case names only the settings it needs, so all four are blanked here; otherwise a hidden or
    // reference currency could show up in the next case.
    ValueModel::LogIn({{JuxId_envdefaultcurrency, CJuxValue()},
                       {JuxId_envhidecurrency, CJuxValue()},
                       {JuxId_envrefcurrency, CJuxValue()},
                       {JuxId_envomitrefcurrency, CJuxValue()}});
  }
}

// Without its conversion method the reference amount cannot be asked for:
// the writer fails with every element it opened closed.
TEST_F(CurrencyTest, WithoutTheConversionTheWriterFailsClosed) {
  // Takes away only the conversion; the currency and the amount can still be written, so the
  // failure comes after ViewRefCurrency has been opened.
  JuxLib::ActionRegistry::Get().Unbind(JuxId_ConvertCurrency);
  ValueModel::LogIn({{JuxId_envrefcurrency, CJuxEnum::FromInt64(840)}});
  const CJuxValue value = ValueModel::Amount(978, "12.5", ValueModel::kPriced);
  EXPECT_EQ(OLE_E_BLANK, Currency(ValueModel::kPrice)->ViewValue(&value));
  ElementNode* open = nullptr;
  // E_UNEXPECTED is the answer expected when no element is current, which shows that both
  // CurrencyControl and ViewRefCurrency were closed on the way out.
  EXPECT_EQ(E_UNEXPECTED, site->output->GetCurrentElement(&open)) << "nothing left open";
  // The registry is reached through a static Get(), so the binding removed above is put back here
  // and not left to the end of this control's life.
  JuxLib::ActionRegistry::Get().Reset();
  ValueModel::LogIn({{JuxId_envrefcurrency, CJuxValue()}});
  // What was written before the failure stays: the complete euro amount, followed by an empty
  // ViewRefCurrency.
  EXPECT_EQ(
      "<CurrencyControl withcurrency=\"1\" isedit=\"0\"><ViewString>EUR</ViewString>"
      "<ViewNumber>12.50</ViewNumber><ViewRefCurrency/></CurrencyControl>",
      Written());
}

// The currencies the configuration does not offer are not offered (756
// is offered only with its decimals: so all three are).
TEST_F(CurrencyTest, LayoutAndOfferedCurrencies) {
  struct Case {
    JuxLib::ObjectId definition;
    std::uint32_t layout;
  };
  // 4 is kLayoutValue alone; 0x44 adds kLayoutAmountOnly (0x40), for the control bound to a string
  // attribute.
  for (const Case& c : {Case{ValueModel::kCost, 4}, Case{ValueModel::kAmountText, 0x44}}) {
    std::uint32_t layout = 0;
    EXPECT_EQ(S_OK, Currency(c.definition)->GetLayout(&layout));
    EXPECT_EQ(c.layout, layout);
  }
  EXPECT_EQ(3u, Currency(ValueModel::kPrice)->currency_items.GetCount());
  EXPECT_EQ(0u, Currency(ValueModel::kPrice)->excluded_currencies.GetCount());
}

TEST_F(CurrencyTest, TheTextOfAValuePadsItsAmount) {
  struct Case {
    JuxLib::ObjectId definition;
    CJuxValue value;
    bool padded;
    const char* text;
  };
  // Without a thousands separator the amount 1234.56 is 7 characters long, which the blank count
  // in the padded case below relies on.
  WytGuiBase::Setup::Values ungrouped;
  ungrouped.thousand = 0;
  WytGuiBase::Setup::Set(ungrouped);
  // In the padded text the separating blank is part of the width: 10 + 2 + 2 = 14 characters
  // follow "EUR", 7 of them blanks. Currency 0 has no reference, so three blanks stand for it and
  // a fourth separates the amount. Without an amount nothing is padded and the reference stands
  // alone.
  const Case cases[] = {
      {ValueModel::kCost, ValueModel::Amount(978, "1234.56"), false, "EUR 1234.56"},
      // min(10, 24) + min(2, 14) + 2 - 7 blanks.
      {ValueModel::kCost, ValueModel::Amount(978, "1234.56"), true, "EUR       1234.56"},
      {ValueModel::kCost, ValueModel::Amount(0, "5"), false, "    5.00"},
      {ValueModel::kCost, ValueModel::Amount(978, nullptr), true, "EUR"},
      {ValueModel::kCost, CJuxString::FromCStr("plain"), true, "plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, Currency(c.definition)->GetCurrencyText(c.value, c.padded));
  }
  // Brings the separator back for the next check: "1,234.56" has 8 characters, so 6 blanks remain
  // of the 14.
  WytGuiBase::Setup::Reset();
  EXPECT_EQ("EUR      1,234.56",
            Currency()->GetCurrencyText(ValueModel::Amount(978, "1234.56"), true))
      << "the user's grouping counts in the width";
  // 30 digits count as 24, 20 decimals as 14: 40 characters leave no room,
  // the reference and the amount touch.
  EXPECT_EQ("USD123,456,789,012,345.00000000000000000000",
            Currency(ValueModel::kWide)
                ->GetCurrencyText(ValueModel::Amount(840, "123456789012345"), true));
}

// Covers both ways a value is posted, as one "currency|amount" text and as sub-values, and what
// remains of the old value when a part is empty or refused.
TEST_F(CurrencyTest, PostedTextsBecomeTheValueOrAreRefused) {
  struct Case {
    const char* what;
    bool single_text;
    const char* posted;
    std::vector<std::pair<std::string, std::string>> sub_values;
    HRESULT result;
    std::int64_t code;  // of the value read; -1: blank
    double amount;      // of the value read
    bool from_unset = false;
  };
  // Serves only to differ from S_OK; a refused case passes with any failing HRESULT, not just this
  // one.
  const HRESULT refused = static_cast<HRESULT>(0x80040000);
  // Unless from_unset is set, a case starts from 840 and 1, so these numbers in a result mean that
  // part was kept. "12.50" alone therefore gives 840 on the old value but the default 756 on an
  // unset one. An empty amount with 978 keeps the 1, while with the default 756 it clears the
  // value. A single sub-value counts as the amount whatever its name, here "x".
  const Case cases[] = {
      {"one text", true, "978|12.50", {}, S_OK, 978, 12.5},
      {"the amount alone", true, "12.50", {}, S_OK, 756, 12.5, true},
      {"the amount alone keeps the currency", true, "12.50", {}, S_OK, 840, 12.5},
      {"no amount", true, "978|", {}, refused, 840, 1},
      {"nothing", true, "", {}, refused, 840, 1},
      {"a currency that is no code", true, "EUR|1", {}, refused, 840, 1},
      {"an amount that is no number", true, "978|12,5x", {}, refused, 840, 1},
      {"the sub-values", false, nullptr, {{"v", "978"}, {"1", "2.25"}}, S_OK, 978, 2.25},
      {"the currency changes, the amount stays",
       false,
       nullptr,
       {{"v", "978"}, {"1", ""}},
       S_OK,
       978,
       1},
      {"the default and no amount clear it",
       false,
       nullptr,
       {{"v", "756"}, {"1", ""}},
       S_OK,
       -1,
       0},
      {"the only sub-value is the amount", false, nullptr, {{"x", "4"}}, S_OK, 840, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValueModel::LogIn({{JuxId_envdefaultcurrency, CJuxEnum::FromInt64(756)}});
    // The single-text bit is added to the 1 that all cases carry; with it the read takes `posted`,
    // without it the sub-values set below.
    site->flags = c.single_text ? (1 | CXMLCurr::kFlagSingleText) : 1;
    site->posted = c.sub_values;
    auto control = Currency();
    CJuxValue value = c.from_unset ? CJuxValue::Unset() : ValueModel::Amount(840, "1");
    const HRESULT hr = control->ReadValue(c.posted, &value, nullptr, nullptr);
    if (c.result == S_OK) {
      EXPECT_EQ(S_OK, hr);
    } else {
      EXPECT_TRUE(FAILED(hr));
    }
    // A cleared value has no currency or amount to take apart, so the checks below are left out
    // for it.
    if (c.code < 0) {
      EXPECT_FALSE(JuxLib::HasValue(value));
      continue;
    }
    // Runs for refused cases too, where the expected 840 and 1 prove that a failed read left the
    // value alone.
    EXPECT_EQ(c.code, Code(value));
    // Compared as numbers, so "12.50" and "12.5" count as equal.
    EXPECT_DOUBLE_EQ(c.amount, std::stod(Amount(value)));
  }
}

// An amount that does not read is shown again as typed, so that the user
// corrects it; the next amount read forgets it.
TEST_F(CurrencyTest, AnAmountThatDoesNotReadIsShownAgainAsTyped) {
  // With the default currency hidden, the markup below holds just the amount input, the part this
  // test is about.
  ValueModel::LogIn({{JuxId_envdefaultcurrency, CJuxEnum::FromInt64(978)},
                     {JuxId_envhidecurrency, CJuxBoolean::FromBool(true)}});
  site->view_store = JuxLib::CJuxDictionary::Create();
  site->flags = 1;
  const CJuxValue stored = ValueModel::Amount(978, "12.5");
  // The order matters: "2.25" comes after two refused texts, and the input must then show the
  // stored 12.50 again, not "12,5x". The 17 nines fit the input's maxlength and are a well-formed
  // number, yet they are refused as well.
  const std::pair<const char*, const char*> reads[] = {
      {"99999999999999999", "99999999999999999"}, {"12,5x", "12,5x"}, {"2.25", "12.50"}};
  for (const auto& [typed, shown] : reads) {
    SCOPED_TRACE(typed);
    site->posted = {{"v", "978"}, {"1", typed}};
    CJuxValue value = stored;
    auto control = Currency();
    const HRESULT read = control->ReadValue(nullptr, &value, nullptr, nullptr);
    // In the refused rows the typed and the shown text are the same, so this equality doubles as
    // the expected result.
    EXPECT_EQ(FAILED(read), std::string(typed) == shown);
    EXPECT_EQ(Amount(value), FAILED(read) ? "12.5" : "2.25") << "a refused text loses nothing";
    // A new control does the writing, so the refused text must have been kept outside the one that
    // read it. It is given `stored`, not the value just read, which is why an accepted 2.25 still
    // shows 12.50.
    ASSERT_EQ(S_OK, Currency()->EditValue(&stored, nullptr));
    EXPECT_EQ(
        "<CurrencyControl withcurrency=\"0\" isedit=\"1\"><EditNumber maxlength=\"17\" "
        "size=\"17\">" +
            std::string(shown) + "</EditNumber></CurrencyControl>",
        Written());
  }
}

// Tells the two orders apart by a pair on which they disagree, first with the kernel's action
// answering and then with the action scripted to fail.
TEST_F(CurrencyTest, ValuesCompareByTheKernelOrByTheirTexts) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  auto control = Currency();
  const CJuxValue two = ValueModel::Amount(978, "2");
  const CJuxValue ten = ValueModel::Amount(978, "10");
  const CJuxValue dollars = ValueModel::Amount(840, "1");
  // The texts order a negative amount after a positive one ("-5.00" has
  // one blank less before it): the action's order differs.
  const CJuxValue minus = ValueModel::Amount(978, "-5");
  EXPECT_LT(control->CompareValues(transaction, two, ten), 0) << "by the amounts";
  EXPECT_GT(control->CompareValues(transaction, ten, two), 0);
  EXPECT_LT(control->CompareValues(transaction, minus, two), 0);
  EXPECT_EQ(0, control->CompareValues(transaction, two, ValueModel::Amount(978, "2.00")));
  // Not comparable (2): by the padded texts, "USD" after "EUR".
  EXPECT_GT(control->CompareValues(transaction, dollars, two), 0);
  EXPECT_LT(control->CompareValues(transaction, CJuxValue::Unset(), two), 0) << "unset first";
  // The result for -5 and 2 turns from below to above zero, which shows that a failing action
  // leads to the text order and not to "equal".
  JuxLib::ActionRegistry::Get().Script(JuxId_CompareCurrency,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_GT(control->CompareValues(transaction, minus, two), 0) << "a failed action";
  // Success alone is not enough: an action that returns S_OK without a result must lead to the
  // text order too.
  JuxLib::ActionRegistry::Get().Script(JuxId_CompareCurrency, [](JuxLib::ActionContext&) {
    return S_OK;  // answers nothing
  });
  EXPECT_GT(control->CompareValues(transaction, minus, two), 0) << "no answer";
  // Mode 100 looks at 'E' and 'e' alone and ignores case, so both texts fall into one group; mode
  // 0 compares them whole and keeps them apart.
  EXPECT_EQ(0, control->CompareGroups(transaction, CJuxString::FromCStr("Euro"),
                                      CJuxString::FromCStr("euro cent"), 100));
  EXPECT_NE(0, control->CompareGroups(transaction, CJuxString::FromCStr("Euro"),
                                      CJuxString::FromCStr("euro cent"), 0));
}

// Written() is expected to hold just the output since the previous call, so each call to the
// control is followed by its own check.
TEST_F(CurrencyTest, GroupHeadersAndRangeInputs) {
  auto control = Currency();
  const JuxLib::CJuxValueArray groups =
      JuxLib::CJuxValueArray::FromAggregates(std::array{ValueModel::Amount(978, "5")}.data(), 1);
  CJuxValue text;
  EXPECT_EQ(S_OK, control->GroupValues(nullptr, &groups, 0, 0, 0, &text));
  EXPECT_EQ("<ViewString>EUR 5.00</ViewString>", Written());
  EXPECT_EQ(S_OK, control->GroupValues(nullptr, &groups, 0, 0, 100, &text));
  EXPECT_EQ("<ViewString>E</ViewString>", Written());
  // The list has one group, so index 1 is the first one past it: the call still succeeds and
  // writes nothing.
  EXPECT_EQ(S_OK, control->GroupValues(nullptr, &groups, 1, 1, 0, &text));
  EXPECT_EQ("", Written()) << "past the list";
  struct Case {
    const char* command;
    std::string written;
  };
  // Mode 3 writes inputs for both bounds, but the currency choice appears only with the lower one
  // and starts on the empty option. Mode 0 and a mode that is no number both give an empty
  // QueryTerm, while a command the control does not know writes nothing and still returns S_OK.
  const Case cases[] = {
      {"CHANGEQR:3",
       std::string("<QueryTerm><QueryValue><CurrencyControl withcurrency=\"0\" isedit=\"1\">"
                   "<EditNumber maxlength=\"17\" size=\"17\"/><EditEnum>") +
           "<OptionList><Option/><Option value=\"978\">EUR</Option><Option value=\"840\">USD"
           "</Option><Option value=\"756\">CHF</Option></OptionList></EditEnum></CurrencyControl>"
           "</QueryValue><QueryValueMax><EditNumber maxlength=\"17\" size=\"17\"/></QueryValueMax>"
           "</QueryTerm>"},
      {"CHANGEQR:0", "<QueryTerm/>"},
      {"CHANGEQR:x", "<QueryTerm/>"},
      {"OTHER", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // The command travels in the request under this key; the branch argument stays null. Without
    // the entry the checks below would mean nothing, hence ASSERT.
    ASSERT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(c.command)));
    EXPECT_EQ(S_OK, control->HandleRequest(&request, nullptr, nullptr));
    EXPECT_EQ(c.written, Written());
  }
}

}  // namespace xmlcurrency_test
