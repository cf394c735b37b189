#include "resources/languages/languageselect.h"

#include "forms/languagebycode.h"
#include "resources/languages/localecache.h"
#include "resources/languages/userlanguages.h"
#include "resources/testing/languagetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

class UserLanguagesTest : public LanguageTest {
 protected:
  // Anna speaks German (Austria); Bert has no language.
  void MakeUsers() {
    JuxLib::ModelBuilder builder;
    builder.SetEntry("speakers");
    builder.User(MakeId(2400, 210), "speaker", {kRole}, 0, kAustrian);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }
  static constexpr ObjectId kSpeaker = MakeId(2400, 210);

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(UserLanguagesTest, ChainThenTheDefaultLanguage) {
  MakeLanguages(kEnglish);
  MakeUsers();
  Login(kSpeaker);
  EXPECT_EQ(Addresses(RAZLang::GetLanguages(transaction_, false)),
            (std::vector<std::string>{Addr(kAustrian), Addr(kGerman), Addr(kEnglish)}));
  EXPECT_EQ(Addresses(RAZLang::GetLanguages(transaction_, true)),
            (std::vector<std::string>{Addr(kAustrian)}));
  Login(kBert);
  EXPECT_EQ(Addresses(RAZLang::GetLanguages(transaction_, false)), std::vector<std::string>{})
      << "no language, no default language either";
}

TEST_F(UserLanguagesTest, DefaultLanguageInTheChainComesOnce) {
  MakeLanguages(kGerman);
  MakeUsers();
  Login(kSpeaker);
  EXPECT_EQ(Addresses(RAZLang::GetLanguages(transaction_, false)),
            (std::vector<std::string>{Addr(kAustrian), Addr(kGerman)}));
  EXPECT_EQ(Address(RAZLang::GetDefaultLanguage(transaction_)), Addr(kGerman));
}

TEST_F(UserLanguagesTest, ACircularChainEndsAtTheFirstLanguageMetAgain) {
  MakeLanguages(kEnglish);
  SetFallback(kGerman, kFrench);
  SetFallback(kFrench, kAustrian);
  EXPECT_EQ(Addresses(GetLanguageChain(transaction_, Object(kAustrian))),
            (std::vector<std::string>{Addr(kAustrian), Addr(kGerman), Addr(kFrench)}));
  SetFallback(kItalian, kItalian);
  EXPECT_EQ(Addresses(GetLanguageChain(transaction_, Object(kItalian))),
            (std::vector<std::string>{Addr(kItalian)}));
  MakeUsers();
  Login(kSpeaker);
  EXPECT_EQ(
      Addresses(RAZLang::GetLanguages(transaction_, false)),
      (std::vector<std::string>{Addr(kAustrian), Addr(kGerman), Addr(kFrench), Addr(kEnglish)}));
}

class LocaleTest : public LanguageTest {
 protected:
  static ObjectId Locale(int n) { return MakeId(2400, 300 + n); }

  // Locales of (language part, region part); an empty text leaves it unset.
  static void MakeLocales(const std::vector<std::pair<const char*, const char*>>& locales) {
    JuxLib::ModelBuilder builder;
    builder.SetEntry("locales");
    for (std::size_t i = 0; i < locales.size(); ++i) {
      builder.Object(Locale(static_cast<int>(i)), JuxId_Locale);
    }
    for (std::size_t i = 0; i < locales.size(); ++i) {
      const auto& [language, region] = locales[i];
      const ObjectId locale = Locale(static_cast<int>(i));
      if (*language != '\0') {
        builder.Set(locale, JuxId_localelanguage, JuxLib::CJuxString::FromCStr(language));
      }
      if (*region != '\0') {
        builder.Set(locale, JuxId_localeregion, JuxLib::CJuxString::FromCStr(region));
      }
    }
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }
};

TEST_F(LocaleTest, ByLanguageAndRegionThenByLanguage) {
  MakeLocales({{"en", "US"}, {"DE", "at"}, {"de", "DE"}, {"", "CH"}, {"fr", ""}});
  const std::pair<const char*, ObjectId> cases[] = {
      {"en-GB,en;q=0.5", Locale(0)},  // en-gb misses, en hits by language
      {"de-AT", Locale(1)},
      {"de", Locale(2)},  // the later locale of a language wins
      {"xx,fr-FR", Locale(4)},
      {"ch", 0},  // a locale without language part is left out
      {";de-AT", 0},
      {"it;de", 0},  // only the part before ";"
      {",,de-de", Locale(2)},
      {"", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Address(FindLocale(text)), expected != 0 ? Addr(expected) : "") << text;
  }
}

// Entries of an aggregate type with a language and a content payload whose
// extension names the entry's language.
class SelectLanguageTest : public LanguageTest {
 protected:
  static constexpr ObjectId kEntryType = MakeId(2400, 220);

  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
    JuxLib::ModelBuilder builder;
    builder.AggregateType(kEntryType, "LanguageEntry", {JuxId_language, JuxId_langcontent});
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static CJuxValue Entries(const std::vector<ObjectId>& languages) {
    JuxLib::CJuxValueArray entries;
    for (const ObjectId language : languages) {
      JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
      EXPECT_EQ(entry.SetAttributeValue(*JuxRef_language(), Object(language)), S_OK);
      JuxLib::CJuxAggregate payload = JuxLib::CJuxAggregate::Create(Object(JuxLib::MakeId(1, 42)));
      EXPECT_EQ(payload.SetAttributeValue(Object(JuxLib::MakeId(1, 81)),
                                          JuxLib::CJuxString::FromCStr(Addr(language).c_str())),
                S_OK);
      EXPECT_EQ(entry.SetAttributeValue(Object(JuxId_langcontent), payload), S_OK);
      entries.Append(entry);
    }
    return entries;
  }

  // The language of the chosen entry.
  static std::string Select(ObjectId language, const std::vector<ObjectId>& languages,
                            HRESULT expected = S_OK) {
    CJuxValue payload;
    const CJuxTransaction transaction;
    EXPECT_EQ(SelectLanguageEntry(transaction, Object(language), Entries(languages), payload),
              expected);
    JuxLib::CJuxAggregate chosen;
    chosen.Assign(payload);
    return JuxLib::CJuxString::GetChars(AggregateGetString_contextension(chosen));
  }
};

TEST_F(SelectLanguageTest, ChainThenMarkedFallbackThenFirstEntry) {
  EXPECT_EQ(Select(kAustrian, {kEnglish, kGerman}), Addr(kGerman));
  EXPECT_EQ(Select(kAustrian, {kFrench, kItalian}), Addr(kFrench));
  JuxLib::ModelBuilder mark;
  mark.Set(kEnglish, JuxId_langfallbackentry, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(mark.Commit()) << mark.GetError();
  EXPECT_EQ(Select(kAustrian, {kFrench, kEnglish}), Addr(kEnglish));
  EXPECT_EQ(Select(kAustrian, {}, OLE_E_BLANK), "");
}

TEST_F(SelectLanguageTest, CodesCompareExactly) {
  LanguageListHolder holder;
  const CJuxTransaction transaction;
  EXPECT_EQ(Address(FindLanguageByCode(holder, transaction, "de-AT")), Addr(kAustrian));
  EXPECT_EQ(Address(FindLanguageByCode(holder, transaction, "DE")), "");
  EXPECT_EQ(Address(FindLanguageByCode(holder, transaction, "de-at")), "");
  EXPECT_GT(holder.languages.GetCount(), 0u);
}

}  // namespace
