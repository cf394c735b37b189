// The model of the value controls' tests beyond the field model: currency
// attributes with and without a currency configuration, a user whose
// environment holds the currency and input settings, and languages whose
// fallback chains end, branch off the user's and run in a circle.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "values/testdata/fieldsite.h"

#include <gtest/gtest.h>

namespace knav_testing {

// Adds currency, language and user data to the field model in two commits: the first creates the
// definitions and objects, the second sets values on them. Amount builds the currency aggregates
// used both in the model and by tests. LogIn comes last, after Load, because it writes settings to
// the environment object that Load created and then logs in the user attached to it.
struct ValueModel {
  static constexpr JuxLib::ObjectId kPriced = JuxLib::MakeId(613, 1);  // currency type, configured
  static constexpr JuxLib::ObjectId kPrice = JuxLib::MakeId(613, 2);   // 10.2, configured
  static constexpr JuxLib::ObjectId kCost = JuxLib::MakeId(613, 3);    // 10.2, no configuration
  static constexpr JuxLib::ObjectId kListPrice =
      JuxLib::MakeId(613, 4);  // configured, no reference
  static constexpr JuxLib::ObjectId kAmountText = JuxLib::MakeId(613, 5);  // a string: amount only
  static constexpr JuxLib::ObjectId kConfiguration = JuxLib::MakeId(613, 6);
  static constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(613, 7);
  static constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(613, 8);
  static constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(613, 9);
  static constexpr JuxLib::ObjectId kWide = JuxLib::MakeId(613, 10);  // 30.20, no configuration
  // Languages: Swiss German falls back to German, then English (the
  // meta-model's); Klingon and Vulcan fall back to each other.
  static constexpr JuxLib::ObjectId kSwissGerman = JuxLib::MakeId(613, 20);
  static constexpr JuxLib::ObjectId kFrench = JuxLib::MakeId(613, 21);  // the last choice
  static constexpr JuxLib::ObjectId kKlingon = JuxLib::MakeId(613, 22);
  static constexpr JuxLib::ObjectId kVulcan = JuxLib::MakeId(613, 23);
  // The same id that FieldModel uses as the language of its entry and object names, so those names
  // count as English here.
  static constexpr JuxLib::ObjectId kEnglish = JuxLib::Meta::Sys(9);
  static constexpr JuxLib::ObjectId kGerman = JuxLib::Meta::Sys(192);
  static constexpr JuxLib::ObjectId kLabel = JuxLib::MakeId(613, 30);     // multilingual name
  static constexpr JuxLib::ObjectId kLines = JuxLib::MakeId(613, 40);     // strings, multiple
  static constexpr JuxLib::ObjectId kBody = JuxLib::MakeId(613, 41);      // a content
  static constexpr JuxLib::ObjectId kDocument = JuxLib::MakeId(613, 42);  // a content aggregate
  static constexpr JuxLib::ObjectId kWhen = JuxLib::MakeId(613, 43);      // a date-time

  static void Load() {
    FieldModel::Load();
    // Also covers a failure in PageModel::Load, since FieldModel::Load returns early in that case
    // with the fatal failure still recorded.
    if (::testing::Test::HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.SetEntry("valuemodel");
    // The type decides whether a currency attribute is configured. kPrice and kListPrice use
    // kPriced, which gets the configuration in the second commit; kCost and kWide use the general
    // aggregate type and so have none.
    b.AggregateType(kPriced, "Priced", {JuxId_currencycode, JuxId_currencyamount});
    b.Attribute(kPrice, "price", Meta::kAggregateAttribute, kPriced);
    b.Attribute(kCost, "cost", Meta::kAggregateAttribute, JuxId_SingleAggregateAttribute);
    b.Attribute(kListPrice, "listprice", Meta::kAggregateAttribute, kPriced);
    b.Attribute(kWide, "wide", Meta::kAggregateAttribute, JuxId_SingleAggregateAttribute);
    b.Attribute(kAmountText, "amounttext", Meta::kStringAttribute, JuxId_String);
    b.Object(kConfiguration, JuxId_CurrencyConfiguration, "currencies");
    b.Class(kEnvironmentClass, "ValueEnvironment", {Meta::kUserEnvironment},
            {JuxId_envdefaultcurrency, JuxId_envhidecurrency, JuxId_envrefcurrency,
             JuxId_envomitrefcurrency, JuxId_envsettings, JuxId_envmultilingual});
    b.Object(kEnvironment, kEnvironmentClass, "valueenvironment");
    // The language class must have this attribute before the second commit can set it on kFrench.
    b.AddClassAttributes(Meta::kLanguage, {JuxId_langfallbackentry});
    b.Language(kSwissGerman, "SwissGerman", "gsw");
    b.Language(kFrench, "French", "fr");
    b.Language(kKlingon, "Klingon", "tlh");
    b.Language(kVulcan, "Vulcan", "vul");
    // The user gets kEnvironment, where LogIn puts its settings, and Swiss German as language, so
    // a fallback lookup starts at the beginning of the chain.
    b.User(kUser, "valueuser", {}, kEnvironment, kSwissGerman);
    b.Attribute(kLabel, "label", Meta::kAggregateAttribute, JuxId_LanguageString, true);
    b.Attribute(kLines, "lines", Meta::kStringAttribute, JuxId_String, true);
    b.Attribute(kBody, "body", Meta::kContentAttribute, JuxId_Content);
    b.Attribute(kDocument, "document", Meta::kAggregateAttribute, JuxId_ContentAggregate);
    b.Attribute(kWhen, "when", Meta::kDateTimeAttribute, Meta::Sys(19));
    // If the definitions fail to commit, Load ends here, and the second builder never tries to set
    // values on objects that do not exist.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ModelBuilder v;
    v.SetEntry("valuemodelvalues");
    // These three share 10 digits and 2 decimals, so they differ only in configuration and
    // reference currency; kWide gets 30 and 20 below.
    for (JuxLib::ObjectId id : {kPrice, kCost, kListPrice}) {
      v.Set(id, JuxId_floatdigits, JuxLib::CJuxInteger::FromInt64(10));
      v.Set(id, JuxId_floatdecimals, JuxLib::CJuxInteger::FromInt64(2));
    }
    v.Set(kWide, JuxId_floatdigits, JuxLib::CJuxInteger::FromInt64(30));
    v.Set(kWide, JuxId_floatdecimals, JuxLib::CJuxInteger::FromInt64(20));
    v.Set(kListPrice, JuxId_norefcurrency, JuxLib::CJuxBoolean::FromBool(true));
    // Set once on the type, this applies to both attributes that use it, kPrice and kListPrice.
    v.Set(kPriced, JuxId_currencyconfig, FieldModel::Object(kConfiguration));
    // Offered: 978 directly, 840 through a value; 756 with no decimals.
    JuxLib::CJuxAggregate euro =
        JuxLib::CJuxAggregate::Create(FieldModel::Object(JuxId_OfferedCurrency));
    EXPECT_EQ(S_OK,
              euro.SetAttributeValue(*JuxRef_offeredcurrency(), JuxLib::CJuxEnum::FromInt64(978)));
    JuxLib::CJuxAggregate dollar =
        JuxLib::CJuxAggregate::Create(FieldModel::Object(JuxId_OfferedCurrency));
    // Amount(840, nullptr) is a currency value with a code and no amount, so this entry holds its
    // currency one level deeper than the one for 978. Code reading the list has to handle both
    // forms.
    EXPECT_EQ(S_OK, dollar.SetAttributeValue(*JuxRef_offeredcurrencyvalue(), Amount(840, nullptr)));
    const JuxLib::CJuxValue offered[] = {euro, dollar};
    v.Set(kConfiguration, JuxId_currencylist, JuxLib::CJuxValueArray::FromAggregates(offered, 2));
    JuxLib::CJuxAggregate franc =
        JuxLib::CJuxAggregate::Create(FieldModel::Object(JuxId_CurrencyPrecision));
    // 756 stands only in this precision entry, not among the two offered entries. Its 0 decimals
    // contrast with the 2 set on the attributes.
    EXPECT_EQ(S_OK,
              franc.SetAttributeValue(*JuxRef_currencyentry(), JuxLib::CJuxEnum::FromInt64(756)));
    EXPECT_EQ(S_OK, franc.SetAttributeValue(*JuxRef_currencyentrydecimals(),
                                            JuxLib::CJuxInteger::FromInt64(0)));
    v.Set(kConfiguration, JuxId_offeredcurrencies,
          JuxLib::CJuxValueArray::FromAggregates(&franc, 1));
    // The link to English is not set here; this commit adds only the step from Swiss German to
    // German.
    v.Set(kSwissGerman, JuxId_langfallback, JuxLib::ModelBuilder::ObjectList({kGerman}));
    v.Set(kKlingon, JuxId_langfallback, JuxLib::ModelBuilder::ObjectList({kVulcan}));
    // Closes the circle: Klingon leads to Vulcan and Vulcan back to Klingon. A lookup that follows
    // fallbacks without noting visited languages would never end.
    v.Set(kVulcan, JuxId_langfallback, JuxLib::ModelBuilder::ObjectList({kKlingon}));
    // No fallback list set here names French, so it can be reached only through this mark, not by
    // following a chain.
    v.Set(kFrench, JuxId_langfallbackentry, JuxLib::CJuxBoolean::FromBool(true));
    ASSERT_TRUE(v.Commit()) << v.GetError();
  }

  // A currency value of `currency` (0: none) and `amount` (null: none).
  static JuxLib::CJuxValue Amount(std::int64_t currency, const char* amount,
                                  JuxLib::ObjectId type = JuxId_SingleAggregateAttribute) {
    JuxLib::CJuxAggregate value = JuxLib::CJuxAggregate::Create(FieldModel::Object(type));
    // 0 leaves the code attribute unset instead of storing 0. So Amount(0, "1.50") has an amount
    // without a currency, and Amount(0, nullptr) is an aggregate with neither.
    if (currency != 0) {
      EXPECT_EQ(S_OK, value.SetAttributeValue(*JuxRef_currencycode(),
                                              JuxLib::CJuxEnum::FromInt64(currency)));
    }
    // The amount is passed on as text, so its digits and decimals stay exactly as written, with no
    // rounding through a double. An empty string still sets the attribute; only null leaves it
    // out.
    if (amount != nullptr) {
      EXPECT_EQ(S_OK, value.SetAttributeValue(*JuxRef_currencyamount(),
                                              JuxLib::CJuxString::FromCStr(amount)));
    }
    return value;
  }

  // Logs the test's user in, whose environment holds `settings` (attribute,
  // value) pairs.
  static void LogIn(
      std::initializer_list<std::pair<JuxLib::ObjectId, JuxLib::CJuxValue>> settings) {
    JuxLib::ModelBuilder b;
    b.SetEntry("valueuser");
    for (const auto& [attribute, value] : settings) b.Set(kEnvironment, attribute, value);
    // The settings are committed before the login, so they are already stored when the user's
    // session begins. Both checks are ASSERTs, so a test should look at HasFatalFailure after
    // calling this.
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(FieldModel::Object(kUser)));
  }
};

}  // namespace knav_testing
