/*
 * Tests the foreign string cache at three levels: entries built straight from a term list, the
 * script for a given language, and the exported method run for a logged-in user. The first two can
 * use a local cache and need no configuration. Tests of the process cache must configure their
 * terms before its first use, because it reads them only once.
 */
#include "resources/startpage/foreignstrings.h"

#include "juxlib/valueconvert.h"
#include "resources/testing/languagetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

class ForeignStringsTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    MakeLanguages(kEnglish);
  }

  static CJuxValue Terms(const JuxLib::LanguageTexts& terms) {
    return JuxLib::ModelBuilder::LanguageList(terms);
  }
  // The configuration of the edge list: English twice, German once.
  static CJuxValue ThreeTerms() {
    // The two English terms stand apart, so a cache that only joined neighbouring elements would
    // give three entries, not two.
    return Terms({{kEnglish, "Ruzoz"}, {kGerman, "Akte"}, {kEnglish, "Workspace"}});
  }

  // A language of 0 clears the user's language by setting an empty list.
  static void SetUserLanguage(ObjectId user, ObjectId language) {
    JuxLib::ModelBuilder builder;
    builder.Set(user, JuxLib::Meta::kUserLanguage,
                language != 0 ? Objects({language}) : JuxLib::CJuxValueArray());
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static std::string Script(const ForeignStringCache& cache, ObjectId language) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    return WriteForeignStringScript(cache, transaction,
                                    language != 0 ? Object(language) : JuxLib::CJuxObject());
  }

  // OVTZIRKSetLanguageHTML on `text` with `leave` as parameter 2; the
  // parameter 1 it leaves.
  static std::string Mark(const CJuxValue& text, const CJuxValue& leave) {
    // Starts as a failure, so that the check below cannot pass on a result that was never set.
    HRESULT result = E_FAIL;
    const JuxLib::CJuxMethod method = Call(OVTZIRKSetLanguageHTML, result, {text, leave});
    EXPECT_EQ(result, S_OK);
    return CJuxString::GetChars(JuxLib::GetParameterValue(method, 1));
  }
};

TEST_F(ForeignStringsTest, OneEntryPerLanguageInTheOrderItFirstOccurs) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const ForeignStringCache cache(transaction, ThreeTerms());
  ASSERT_EQ(cache.GetEntries().size(), 2u);
  const LanguageEntry& english = cache.GetEntries()[0];
  EXPECT_EQ(english.language.GetID(), kEnglish);
  EXPECT_EQ(english.code.View(), "en");
  EXPECT_EQ(GetJSON(english).View(), R"("en":["Ruzoz","Workspace"])");
  EXPECT_EQ(GetJSON(cache.GetEntries()[1]).View(), R"("de":["Akte"])");
  // Compares the addresses of the shared text. Both strings live until the end of the expression,
  // so equal addresses cannot come from memory that was freed and used again.
  EXPECT_EQ(GetJSON(english).GetImp(), GetJSON(english).GetImp()) << "built once, then shared";
}

TEST_F(ForeignStringsTest, ScriptHoldsTheLanguagesOutsideTheUsersChain) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const ForeignStringCache cache(transaction, ThreeTerms());
  struct Case {
    ObjectId language;
    const char* script;
  };
  // Austrian drops the German entry because its chain reaches German. French has no terms here and
  // drops nothing, and neither does 0, the unset language.
  const Case cases[] = {
      {kAustrian, R"(var OVTFOREIGNSTR = {"en":["Ruzoz","Workspace"]};)"},
      {kFrench, R"(var OVTFOREIGNSTR = {"en":["Ruzoz","Workspace"],"de":["Akte"]};)"},
      {kEnglish, R"(var OVTFOREIGNSTR = {"de":["Akte"]};)"},
      {0, R"(var OVTFOREIGNSTR = {"en":["Ruzoz","Workspace"],"de":["Akte"]};)"},
  };
  // The cases share one cache, so the later scripts are put together from JSON texts that the
  // earlier ones had built.
  for (const Case& c : cases) EXPECT_EQ(Script(cache, c.language), c.script) << c.language;
}

TEST_F(ForeignStringsTest, ElementsWithoutALanguageOrTextAreNoTerms) {
  JuxLib::CJuxValueArray configuration;
  // An element with a language but an empty text: it alone makes an entry, which holds one empty
  // term.
  ASSERT_EQ(configuration.Append(JuxLib::GetListElement(Terms({{kGerman, ""}}), 0)), S_OK);
  // An aggregate with a text but no language, which the cache must leave out.
  JuxLib::CJuxAggregate no_language =
      JuxLib::CJuxAggregate::Create(Object(JuxLib::Meta::kLanguageString));
  ASSERT_EQ(
      no_language.SetAttributeValue(Object(JuxLib::Meta::kLangText), CJuxString::FromCStr("Ruzoz")),
      S_OK);
  ASSERT_EQ(configuration.Append(no_language), S_OK);
  // A plain string in place of an aggregate must be passed over like an element without a
  // language.
  ASSERT_EQ(configuration.Append(CJuxString::FromCStr("no aggregate")), S_OK);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const ForeignStringCache cache(transaction, configuration);
  ASSERT_EQ(cache.GetEntries().size(), 1u);
  EXPECT_EQ(GetJSON(cache.GetEntries()[0]).View(), R"("de":[""])");
}

TEST_F(ForeignStringsTest, TheProcessCacheReadsTheConfiguredTerms) {
  // Has to come before the first GetForeignStringCache call; terms configured later would not be
  // read.
  Configure(JuxId_foreignterms, ThreeTerms());
  EXPECT_EQ(Script(GetForeignStringCache(), kGerman),
            R"(var OVTFOREIGNSTR = {"en":["Ruzoz","Workspace"]};)");
  EXPECT_EQ(&GetForeignStringCache(), &GetForeignStringCache());
  // The cache was asked for three times above, yet the configuration action ran once.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetConfigurationList).size(), 1u);
}

TEST_F(ForeignStringsTest, AnUnreadableConfigurationGivesAnEmptyCache) {
  // No terms are configured: the configuration action fails.
  EXPECT_TRUE(GetForeignStringCache().GetEntries().empty());
  // The script stays valid without entries: the browser still gets the variable, as an empty
  // object.
  EXPECT_EQ(Script(GetForeignStringCache(), kGerman), "var OVTFOREIGNSTR = {};");
  Login(kAnna);
  EXPECT_EQ(Mark(CJuxString::FromCStr("Ruzoz Akte"), CJuxValue()), "Ruzoz Akte")
      << "the text comes back unchanged";
}

TEST_F(ForeignStringsTest, SetLanguageHtmlMarksTheOtherLanguagesTerms) {
  Configure(JuxId_foreignterms, ThreeTerms());
  // With Austrian as the user's language, German counts as the user's own, so "Akte" stays
  // unmarked below while the English terms get spans.
  SetUserLanguage(kAnna, kAustrian);
  Login(kAnna);
  const CJuxValue html = CJuxString::FromCStr("<b>Ruzoz</b> und Akte im Workspace");
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  // The span goes inside the b element: tags are copied as they are and only the text between them
  // is searched.
  EXPECT_EQ(Mark(html, no),
            R"(<b><span lang="en">Ruzoz</span></b> und Akte im <span lang="en">Workspace</span>)");
  struct Leave {
    CJuxValue flag;
    const char* why;
  };
  // The flag is read by its truth value, so an integer other than zero leaves the text alone just
  // as true does.
  const Leave leaves[] = {{JuxLib::CJuxBoolean::FromBool(true), "true"},
                          {JuxLib::CJuxInteger::FromInt64(2), "a non-zero integer"}};
  for (const Leave& leave : leaves) {
    EXPECT_EQ(Mark(html, leave.flag), "<b>Ruzoz</b> und Akte im Workspace") << leave.why;
  }
  // A blank parameter 1 reads as empty text, and the method returns S_OK without writing it.
  EXPECT_EQ(Mark(CJuxValue(), no), "") << "no text, nothing to do";
}

}  // namespace
