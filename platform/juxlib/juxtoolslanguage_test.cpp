/*
 * Tests the choice of a language from a browser's list and the choice of an entry from a
 * multilingual list. SetUp builds three languages without fallbacks; the tests that need fallbacks
 * add them with a further commit on the same model. Expected languages are compared by address or
 * id, expected texts by their characters.
 */
#include "juxlib/juxtoolslanguage.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxTools {
namespace {

using namespace JuxLib;

constexpr ObjectId kEnglish = MakeId(700, 1);
constexpr ObjectId kGerman = MakeId(700, 2);
constexpr ObjectId kSwissGerman = MakeId(700, 3);

class FindLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::LoadMetaModel();
    ModelBuilder builder;
    builder.Language(kEnglish, "English", "en");
    builder.Language(kGerman, "German", "de");
    // Written with an underscore and capitals, so a match with "de-CH" depends on both sides being
    // normalized.
    builder.Language(kSwissGerman, "SwissGerman", "de_CH");
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // Answers the address of the language found, or an empty text for none, so that a whole case is
  // one string comparison. `offered` keeps its order, which decides among several subtag matches.
  static std::string Find(std::string_view text, std::initializer_list<ObjectId> offered) {
    CJuxValueArray languages;
    for (const ObjectId id : offered)
      EXPECT_EQ(S_OK, languages.Append(Store::Get().MakeObject(id)));
    const CJuxObject found = FindLanguage(S_OK, CJuxTransaction(), text, languages);
    return IsNullValue(found) ? "" : CJuxString::GetChars(found.GetAddress());
  }
};

TEST_F(FindLanguageTest, ItemsInOrderExactCodeBeforePrimarySubtag) {
  const std::string en = "JUX.1.700.1.1";
  const std::string de = "JUX.1.700.1.2";
  const std::string ch = "JUX.1.700.1.3";
  struct Case {
    const char* text;
    std::initializer_list<ObjectId> offered;
    std::string expected;
  };
  // In the first case German is offered before Swiss German, yet the exact code wins over the
  // shared subtag "de". "de-AT" has no exact match and falls to German before "en" is tried.
  // "en-GB ;q=0.5" has blanks on both sides to be dropped. ",,;q=1" consists of items that are
  // empty once cut at the ";", so nothing is found.
  const Case cases[] = {
      {"de-CH,de;q=0.9,en;q=0.8", {kEnglish, kGerman, kSwissGerman}, ch},
      {"DE_ch", {kEnglish, kSwissGerman}, ch},
      {"de-AT,en", {kEnglish, kGerman}, de},
      {"fr, en-GB ;q=0.5", {kGerman, kEnglish}, en},
      {"fr,it", {kGerman, kEnglish}, ""},
      {",,;q=1", {kGerman}, ""},
      {"", {kGerman}, ""},
      {"de", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.text, c.offered), c.expected) << c.text;
}

// The language of the entry serving a language: the language, then its
// fallbacks, then the default language, else the first entry.
TEST_F(FindLanguageTest, AggregateLanguageFollowsTheFallbacks) {
  ModelBuilder builder;
  CJuxValueArray fallbacks;
  ASSERT_EQ(S_OK, fallbacks.Append(Store::Get().MakeObject(kGerman)));
  // Gives Swiss German one fallback, German, on top of the model from SetUp.
  builder.Set(kSwissGerman, Meta::kLanguageFallback, fallbacks);
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  // Builds a multilingual list whose entries carry a language but no text, which is enough for a
  // search that answers languages.
  const auto entries = [](std::initializer_list<ObjectId> languages) {
    CJuxValueArray list;
    for (const ObjectId id : languages) {
      CJuxAggregate entry = CJuxAggregate::Create(Store::Get().MakeObject(Meta::kLanguageString));
      EXPECT_EQ(S_OK, entry.SetAttributeValue(Store::Get().MakeObject(Meta::kLangLanguage),
                                              Store::Get().MakeObject(id)));
      EXPECT_EQ(S_OK, list.Append(entry));
    }
    return list;
  };
  // Swiss German has no entry of its own in either of its cases. With English and German present
  // the fallback wins although English comes first; with English alone, that entry is taken. An
  // empty list gives no language, written here as 0.
  struct Case {
    ObjectId language;
    std::initializer_list<ObjectId> entries;
    ObjectId found;
  } cases[] = {
      {kEnglish, {kGerman, kEnglish}, kEnglish},
      {kSwissGerman, {kEnglish, kGerman}, kGerman},
      {kSwissGerman, {kEnglish}, kEnglish},
      {kEnglish, {}, 0},
  };
  for (const Case& c : cases) {
    const CJuxObject found = FindAggregateLanguage(CJuxTransaction(), entries(c.entries),
                                                   Store::Get().MakeObject(c.language));
    EXPECT_EQ(IsNullValue(found) ? 0 : found.GetID(), c.found) << c.language;
  }
}

// A text of a multilingual list: the language's own, else the first along
// its whole chain, which ends at a language met again; else the default
// language's, else the first entry's.
TEST_F(FindLanguageTest, LanguageValueFollowsTheWholeChain) {
  constexpr ObjectId kBavarian = MakeId(700, 4);  // falls back to Swiss German
  constexpr ObjectId kLoopA = MakeId(700, 5);     // falls back to B ...
  constexpr ObjectId kLoopB = MakeId(700, 6);     // ... which falls back to A
  ModelBuilder builder;
  builder.Language(kBavarian, "Bavarian", "de-BY");
  builder.Language(kLoopA, "LoopA", "xa");
  builder.Language(kLoopB, "LoopB", "xb");
  // Makes a chain of two steps, Bavarian to Swiss German to German. The texts below have no Swiss
  // German entry, so looking only one step ahead would miss "Akte".
  builder.Set(kBavarian, Meta::kLanguageFallback, ModelBuilder::ObjectList({kSwissGerman}));
  builder.Set(kSwissGerman, Meta::kLanguageFallback, ModelBuilder::ObjectList({kGerman}));
  builder.Set(kLoopA, Meta::kLanguageFallback, ModelBuilder::ObjectList({kLoopB}));
  // Closes the circle between the two languages. A search that did not notice a language met again
  // would never return.
  builder.Set(kLoopB, Meta::kLanguageFallback, ModelBuilder::ObjectList({kLoopA}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  // English stands first, so "Ruzoz" is what a language gets when nothing along its chain has an
  // entry.
  const CJuxValue texts = ModelBuilder::LanguageList({{kEnglish, "Ruzoz"}, {kGerman, "Akte"}});
  const CJuxObject field = Store::Get().MakeObject(Meta::kLangText);
  // The id 0 stands for no language at all and is turned into a blank object in the loop; it too
  // has to end at "Ruzoz".
  struct Case {
    ObjectId language;
    const char* text;
  } cases[] = {
      {kGerman, "Akte"}, {kBavarian, "Akte"}, {kLoopA, "Ruzoz"}, {kEnglish, "Ruzoz"}, {0, "Ruzoz"},
  };
  for (const Case& c : cases) {
    const CJuxValue text = GetLanguageValue(
        CJuxTransaction(), texts,
        c.language != 0 ? Store::Get().MakeObject(c.language) : CJuxObject(), field);
    EXPECT_STREQ(CJuxString::GetChars(text), c.text) << c.language;
  }
  // With no entries there is nothing to fall back on, so even a known language gets a blank value.
  EXPECT_EQ(
      GetLanguageValue(CJuxTransaction(), CJuxValueArray(), Store::Get().MakeObject(kGerman), field)
          .GetValueCount(),
      0u);
}

}  // namespace
}  // namespace JuxTools
