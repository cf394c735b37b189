#include "resources/startpage/languagespans.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using WytGuiBase::AnsiStr;
namespace Meta = JuxLib::Meta;

// The meta-model's German falls back to English.
constexpr ObjectId kEnglish = Meta::Sys(9);
constexpr ObjectId kGerman = Meta::Sys(192);
constexpr ObjectId kComponent = MakeId(500, 1);
constexpr ObjectId kFrench = MakeId(500, 50);
constexpr ObjectId kCanadianFrench = MakeId(500, 51);  // falls back to French
constexpr ObjectId kLoopA = MakeId(500, 52);           // falls back to B ...
constexpr ObjectId kLoopB = MakeId(500, 53);           // ... which falls back to A

CJuxValue Terms(const std::vector<const char*>& terms) {
  JuxLib::CJuxValueArray list;
  for (const char* term : terms) list.Append(CJuxString::FromCStr(term));
  return list;
}

LanguageEntry Entry(const char* code, const std::vector<const char*>& terms,
                    ObjectId language = 0) {
  return LanguageEntry{
      language != 0 ? JuxLib::Store::Get().MakeObject(language) : JuxLib::CJuxObject(),
      AnsiStr(code), Terms(terms)};
}

std::string Wrapped(const LanguageEntry& entry, const std::string& html) {
  AnsiStr text(html);
  WrapLanguageSpans(entry, text);
  return std::string(text.View());
}

TEST(LanguageSpansTest, MarksWholeWordsOutsideMarkup) {
  struct Case {
    std::vector<const char*> terms;
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {{"Dashboard"}, "Das Dashboard", R"(Das <span lang="en">Dashboard</span>)"},
      {{"Dashboard"}, "Dashboards", "Dashboards"},
      {{"Dashboard"}, "dashboard", "dashboard"},
      {{"Straße"}, "Straßen und Straße", R"(Straßen und <span lang="en">Straße</span>)"},
      // Terms are literal: no character of them is special.
      {{"a.b"}, "axb a.b", R"(axb <span lang="en">a.b</span>)"},
      {{"x|y"}, "x y x|y", R"(x y <span lang="en">x|y</span>)"},
      {{"q\\E.*z"}, "qXz q\\E.*z", R"(qXz <span lang="en">q\E.*z</span>)"},
      {{"a[0]b"}, "a0b a[0]b", R"(a0b <span lang="en">a[0]b</span>)"},
      // Tags, attribute values, comments and character references stay.
      {{"title", "Dashboard"},
       R"(<a title="Dashboard > title">Dashboard</a>)",
       R"(<a title="Dashboard > title"><span lang="en">Dashboard</span></a>)"},
      {{"Dashboard"},
       "<!-- Dashboard > x --> Dashboard",
       R"(<!-- Dashboard > x --> <span lang="en">Dashboard</span>)"},
      {{"amp", "x41"}, "Tom &amp; &#x41; amp", R"(Tom &amp; &#x41; <span lang="en">amp</span>)"},
      {{"Dashboard"}, "a < b & Dashboard", R"(a < b & <span lang="en">Dashboard</span>)"},
      {{"Dashboard"},
       R"(Dashboard <a title="Dashboard)",
       R"(<span lang="en">Dashboard</span> <a title="Dashboard)"},
      // Inserted markup is never searched again.
      {{"Dashboard", "span", "lang", "en"}, "Dashboard", R"(<span lang="en">Dashboard</span>)"},
      // The longest term wins where several match.
      {{"New", "New York"},
       "New York and New",
       R"(<span lang="en">New York</span> and <span lang="en">New</span>)"},
      {{"", "Dashboard"}, "Dashboard x", R"(<span lang="en">Dashboard</span> x)"},
      {{""}, "Das Dashboard", "Das Dashboard"},
      {{}, "Das Dashboard", "Das Dashboard"},
      {{"Dashboard"}, "", ""},
      // Script, style and plain-text elements are left whole.
      {{"Dashboard"},
       "<script>x = 'Dashboard';</script> Dashboard",
       R"(<script>x = 'Dashboard';</script> <span lang="en">Dashboard</span>)"},
      {{"Dashboard"},
       "<TEXTAREA rows=2>Dashboard</textarea><titles>Dashboard</titles>",
       R"(<TEXTAREA rows=2>Dashboard</textarea><titles><span lang="en">Dashboard</span></titles>)"},
      {{"Dashboard"}, "<style>.Dashboard{}", "<style>.Dashboard{}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wrapped(Entry("en", c.terms), c.text), c.marked) << c.text;
  }
}

TEST(LanguageSpansTest, ManyTermsAreAllFound) {
  // Far more terms than one expression holds; "New York" and "New" end up
  // in different expressions, and the longer still wins.
  std::vector<std::string> terms = {"New"};
  for (int i = 10000; i < 20000; ++i) terms.push_back("x" + std::to_string(i));
  terms.push_back("New York");
  std::vector<const char*> views;
  for (const std::string& term : terms) views.push_back(term.c_str());
  EXPECT_EQ(Wrapped(Entry("en", views), "New York x10007 x19999, New x5"),
            R"(<span lang="en">New York</span> <span lang="en">x10007</span> )"
            R"(<span lang="en">x19999</span>, <span lang="en">New</span> x5)");
}

TEST(LanguageSpansTest, TermsThatAreNoStringsMarkNothing) {
  JuxLib::CJuxValueArray terms;
  terms.Append(JuxLib::CJuxInteger::FromInt64(42));
  terms.Append(CJuxValue());
  const LanguageEntry entry{JuxLib::CJuxObject(), AnsiStr("en"), terms};
  EXPECT_EQ(Wrapped(entry, "42 and more"), "42 and more");
}

TEST(LanguageSpansTest, TheCodeIsEscapedInTheAttribute) {
  EXPECT_EQ(Wrapped(Entry(R"(en" onclick="x)", {"Dashboard"}), "Dashboard"),
            R"(<span lang="en&quot; onclick=&quot;x">Dashboard</span>)");
}

class LanguageChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    JuxLib::ModelBuilder model;
    model.SetEntry("languages");
    model.Component(kComponent, "TEST", 1, 500);
    model.Language(kFrench, "French", "fr");
    model.Language(kCanadianFrench, "CanadianFrench", "fr-CA");
    model.Language(kLoopA, "LoopA", "la");
    model.Language(kLoopB, "LoopB", "lb");
    model.Set(kCanadianFrench, Meta::kLanguageFallback,
              JuxLib::ModelBuilder::ObjectList({kFrench}));
    model.Set(kLoopA, Meta::kLanguageFallback, JuxLib::ModelBuilder::ObjectList({kLoopB}));
    model.Set(kLoopB, Meta::kLanguageFallback, JuxLib::ModelBuilder::ObjectList({kLoopA}));
    ASSERT_TRUE(model.Commit()) << model.GetError();
  }

  static std::string Set(const std::vector<LanguageEntry>& entries, ObjectId context,
                         const char* html) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    AnsiStr text(html);
    SetLanguageHtml(entries, transaction, JuxLib::Store::Get().MakeObject(context), text);
    return std::string(text.View());
  }
};

TEST_F(LanguageChainTest, OnlyLanguagesOutsideTheReadersChainAreMarked) {
  const std::vector<LanguageEntry> entries = {Entry("en", {"Dashboard"}, kEnglish),
                                              Entry("fr", {"Tableau"}, kFrench)};
  const char* html = "Dashboard Tableau";
  struct Case {
    ObjectId context;
    const char* marked;
  };
  const Case cases[] = {
      {kEnglish, R"(Dashboard <span lang="fr">Tableau</span>)"},
      {kGerman, R"(Dashboard <span lang="fr">Tableau</span>)"},
      {kFrench, R"(<span lang="en">Dashboard</span> Tableau)"},
      {kCanadianFrench, R"(<span lang="en">Dashboard</span> Tableau)"},
      // A cyclic chain ends where it meets a language again.
      {kLoopA, R"(<span lang="en">Dashboard</span> <span lang="fr">Tableau</span>)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set(entries, c.context, html), c.marked) << c.marked;
  }
}

TEST_F(LanguageChainTest, AllLanguagesAreMarkedInOnePass) {
  // With a pass per language the French "en" would be found in the English
  // span's lang attribute, and the French "Dashboard" inside that span.
  const std::vector<LanguageEntry> entries = {Entry("en", {"Dashboard"}, kEnglish),
                                              Entry("fr", {"en", "Dashboard"}, kFrench)};
  EXPECT_EQ(Set(entries, kLoopA, "Dashboard en"),
            R"(<span lang="en">Dashboard</span> <span lang="fr">en</span>)");
}

}  // namespace
