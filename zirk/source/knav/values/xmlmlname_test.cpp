// The multilingual name control: the text of the best-fitting language,
// every entry with its language, the rows of offered and addable languages,
// and the posted texts and rows read back.
#include "values/xmlmlname.h"

#include "juxlib/juxtools.h"
#include "values/testdata/valuemodel.h"
#include "values/testdata/valuesite.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace xmlmlname_test {

using JuxLib::CJuxBoolean;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using knav_testing::FieldModel;
using knav_testing::ValueModel;

constexpr JuxLib::ObjectId kKlingonUser = JuxLib::MakeId(615, 1);

using Texts = std::vector<std::pair<JuxLib::ObjectId, const char*>>;

class MLNameTest : public knav_testing::ValueControlTest {
 protected:
  void SetUp() override {
    knav_testing::ValueControlTest::SetUp();
    if (HasFatalFailure()) return;
    ValueModel::Load();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("mlname");
    b.User(kKlingonUser, "klingonuser", {}, ValueModel::kEnvironment, ValueModel::kKlingon);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ValueModel::LogIn({});
  }

  static CJuxValue Names(const Texts& texts) {
    std::vector<CJuxValue> entries;
    for (const auto& [language, text] : texts) {
      JuxLib::CJuxAggregate entry =
          JuxLib::CJuxAggregate::Create(FieldModel::Object(JuxId_LanguageString));
      EXPECT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_language(), FieldModel::Object(language)));
      EXPECT_EQ(S_OK, entry.SetAttributeValue(*JuxRef_langstring(), CJuxString::FromCStr(text)));
      entries.push_back(entry);
    }
    return CJuxValueArray::FromAggregates(entries.data(),
                                          static_cast<std::uint32_t>(entries.size()));
  }
  // The entries as "tag=text" pairs.
  static std::vector<std::string> Pairs(const CJuxValue& value) {
    std::vector<std::string> pairs;
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
      const JuxLib::CJuxAggregate entry =
          JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(value, i));
      pairs.push_back(
          CJuxString::ToString(JuxTools::GetLanguageTag(
              transaction, entry.GetAttributeValue(*JuxRef_language(), 0))) +
          "=" + CJuxString::ConvertToString(entry.GetAttributeValue(*JuxRef_langstring(), 0)));
    }
    return pairs;
  }
  ComPtr<ComObject<CXMLMLName>> Name(bool multilingual) {
    auto control = Bound<CXMLMLName>(ValueModel::kLabel);
    Option(*control.Get(), "multlanginp", CJuxBoolean::FromBool(multilingual));
    EXPECT_EQ(S_OK, control->EndPageElement(0, 0));
    return control;
  }
};

TEST_F(MLNameTest, OneLanguageShowsTheNearestText) {
  struct Case {
    const char* what;
    Texts texts;
    const char* shown;
  };
  const Case cases[] = {
      {"the user's own",
       {{ValueModel::kEnglish, "Hello"}, {ValueModel::kSwissGerman, "Grüezi"}},
       "Grüezi"},
      {"the nearest fallback",
       {{ValueModel::kEnglish, "Hello"}, {ValueModel::kGerman, "Hallo"}},
       "Hallo"},
      // German falls back to English in its turn.
      {"the fallback's fallback",
       {{ValueModel::kKlingon, "nuqneH"}, {ValueModel::kEnglish, "Hello"}},
       "Hello"},
      {"the last choice",
       {{ValueModel::kKlingon, "nuqneH"}, {ValueModel::kFrench, "Bonjour"}},
       "Bonjour"},
      {"else the first",
       {{ValueModel::kKlingon, "nuqneH"}, {ValueModel::kVulcan, "Dif-tor"}},
       "nuqneH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto control = Name(false);
    const CJuxValue value = Names(c.texts);
    EXPECT_EQ(S_OK, control->ViewValue(&value));
    EXPECT_EQ(std::string("<ViewString>") + c.shown + "</ViewString>", Written());
  }
  std::uint32_t layout = 0;
  EXPECT_EQ(S_OK, Name(false)->GetLayout(&layout));
  EXPECT_EQ(4u, layout);
  EXPECT_EQ(S_OK, Name(true)->GetLayout(&layout));
  EXPECT_EQ(5u, layout);
}

// Klingon falls back to Vulcan, Vulcan to Klingon: the walk ends.
TEST_F(MLNameTest, AFallbackCircleEnds) {
  ASSERT_EQ(S_OK, JuxLib::CJuxRuntime::Login(FieldModel::Object(kKlingonUser)));
  auto control = Name(false);
  const CJuxValue value =
      Names({{ValueModel::kEnglish, "Hello"}, {ValueModel::kVulcan, "Dif-tor"}});
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ("<ViewString>Dif-tor</ViewString>", Written());
  EXPECT_EQ(1u, control->fallback_languages.GetCount());
}

TEST_F(MLNameTest, OneLanguageReadsTheUsersText) {
  struct Case {
    const char* what;
    Texts texts;
    const char* posted;
    std::vector<std::string> read;  // empty: blank
  };
  const Case cases[] = {
      {"a text beside a fallback",
       {{ValueModel::kGerman, "Hallo"}},
       "Grüezi",
       {"de=Hallo", "gsw=Grüezi"}},
      {"the own text cleared",
       {{ValueModel::kGerman, "Hallo"}, {ValueModel::kSwissGerman, "Hoi"}},
       "",
       {"de=Hallo"}},
      {"a fallback's text cleared", {{ValueModel::kGerman, "Hallo"}}, "", {"de=Hallo"}},
      {"the own text changed", {{ValueModel::kSwissGerman, "Hoi"}}, "Grüezi", {"gsw=Grüezi"}},
      {"the last entry cleared", {{ValueModel::kSwissGerman, "Hoi"}}, "", {}},
      {"unchanged", {{ValueModel::kGerman, "Hallo"}}, "Hallo", {"de=Hallo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    site->posted = {{"", c.posted}};
    CJuxValue value = Names(c.texts);
    const CJuxValue before = value;
    EXPECT_EQ(S_OK, Name(false)->ReadValue(c.posted, &value, nullptr, nullptr));
    EXPECT_EQ(c.read, Pairs(value));
    if (std::string(c.what) == "unchanged") {
      EXPECT_EQ(before.GetWord(), value.GetWord());
    }
  }
}

TEST_F(MLNameTest, EveryEntryShowsWithItsLanguage) {
  auto control = Name(true);
  const CJuxValue value = Names({{ValueModel::kEnglish, "Hello"}, {ValueModel::kGerman, "Hallo"}});
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ(
      "<MLName><ViewLanguageEntry langstring=\"Englisch\" value=\"en\">Hello</ViewLanguageEntry>"
      "<ViewLanguageEntry langstring=\"Deutsch\" value=\"de\">Hallo</ViewLanguageEntry></MLName>",
      Written());
}

TEST_F(MLNameTest, OfferedLanguagesGetTheirRowsFirst) {
  auto control = Name(true);
  ASSERT_EQ(S_OK, control->control_parameters.SetEntry(
                      "multlanginplangs", JuxLib::ModelBuilder::ObjectList(
                                              {ValueModel::kGerman, ValueModel::kEnglish})));
  control->MarkParametersChanged();
  const CJuxValue value =
      Names({{ValueModel::kFrench, "Bonjour"}, {ValueModel::kEnglish, "Hello"}});
  EXPECT_EQ(S_OK, control->EditValue(&value, nullptr));
  EXPECT_EQ(
      "<MLName><EditLanguageEntry langstring=\"Deutsch\" value=\"de\"><EditString "
      "maxlength=\"254\" size=\"70\"/></EditLanguageEntry><EditLanguageEntry "
      "langstring=\"Englisch\" value=\"en\"><EditString maxlength=\"254\" "
      "size=\"70\">Hello</EditString></EditLanguageEntry><EditLanguageEntry langstring=\"French\" "
      "value=\"fr\"><EditString maxlength=\"254\" size=\"70\">Bonjour</EditString>"
      "</EditLanguageEntry></MLName>",
      Written());
  EXPECT_TRUE(site->branches.empty());
}

TEST_F(MLNameTest, TheAddRowOffersTheLanguagesLeft) {
  auto control = Name(true);
  const CJuxValue most = Names({{ValueModel::kEnglish, "a"},
                                {ValueModel::kGerman, "b"},
                                {ValueModel::kSwissGerman, "c"},
                                {ValueModel::kKlingon, "d"},
                                {ValueModel::kVulcan, "e"}});
  EXPECT_EQ(S_OK, control->EditValue(&most, nullptr));
  const std::string one = Written();
  EXPECT_NE(std::string::npos,
            one.find("<EditLanguageEntry langstring=\"French\" value=\"fr\"><EditString "
                     "maxlength=\"254\" size=\"70\"/></EditLanguageEntry></MLName>"))
      << one;
  EXPECT_EQ(std::string::npos, one.find("<Option")) << "one language: no choice";
  EXPECT_TRUE(site->branches.empty());

  const CJuxValue english = Names({{ValueModel::kEnglish, "a"}});
  EXPECT_EQ(S_OK, control->EditValue(&english, nullptr));
  const std::string several = Written();
  // The user's language preselected, every language left an option.
  EXPECT_NE(std::string::npos,
            several.find("<EditLanguageEntry langstring=\"SwissGerman\" value=\"gsw\"><Option "
                         "value=\"de\">Deutsch</Option><Option value=\"gsw\">SwissGerman</Option>"
                         "<Option value=\"fr\">French</Option><Option value=\"tlh\">Klingon"
                         "</Option><Option value=\"vul\">Vulcan</Option><EditString"))
      << several;
  ASSERT_EQ(1u, site->branches.size());
  // The caption keeps no "&" and no character 0.
  EXPECT_EQ("Add|ADD|JUX.1.1001.1.38725|Sprache hinzuf\xC3\xBCgen|c", site->branches[0]);
  EXPECT_EQ(1, site->closed_branches);
}

TEST_F(MLNameTest, PostedRowsBecomeTheEntries) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> posted;
    std::vector<std::string> read;  // empty: blank
  };
  const Case cases[] = {
      {"two rows",
       {{"a_v", "de"}, {"a_s", "Hallo"}, {"b_v", "en"}, {"b_s", "Hello"}},
       {"de=Hallo", "en=Hello"}},
      {"one language twice: the first",
       {{"a_v", "de"}, {"a_s", "Hallo"}, {"b_v", "de"}, {"b_s", "Nochmal"}},
       {"de=Hallo"}},
      {"an empty text and no language dropped",
       {{"a_v", "en"}, {"a_s", ""}, {"b_v", "xx"}, {"b_s", "?"}, {"c_v", "fr"}, {"c_s", "Oui"}},
       {"fr=Oui"}},
      {"nothing usable", {{"a_v", "en"}, {"a_s", ""}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    site->posted = c.posted;
    CJuxValue value = Names({{ValueModel::kKlingon, "old"}});
    EXPECT_EQ(S_OK, Name(true)->ReadValue(nullptr, &value, nullptr, nullptr));
    EXPECT_EQ(c.read, Pairs(value));
  }
}

TEST_F(MLNameTest, RequestsAndGroups) {
  struct Case {
    const char* verb;
    std::uint8_t flag;
  };
  for (const Case& c : {Case{"ADD", 1}, Case{"ADDX", 0}, Case{"add", 0}}) {
    SCOPED_TRACE(c.verb);
    JuxLib::CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(S_OK, request.SetEntryValue("sys_branchexpr", CJuxString::FromCStr(c.verb)));
    std::uint8_t flag = 0;
    EXPECT_EQ(S_OK, Name(true)->HandleRequest(&request, nullptr, &flag));
    EXPECT_EQ(c.flag, flag);
    EXPECT_EQ("", Written());
  }
  auto control = Name(false);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const CJuxValue apple = Names({{ValueModel::kGerman, "Apfel"}});
  const CJuxValue tree = Names({{ValueModel::kGerman, "apfelbaum"}});
  EXPECT_EQ(0, control->CompareGroups(transaction, apple, tree, 100));
  EXPECT_NE(0, control->CompareGroups(transaction, apple, tree, 0));
  EXPECT_LT(control->CompareValues(transaction, CJuxValue(), apple), 0) << "no name first";
}

}  // namespace xmlmlname_test

namespace xmlmlname_test {

// Before its first page ends the control takes the mode its field asks for.
TEST_F(MLNameTest, TheFirstPageShowsTheModeAskedFor) {
  auto control = Bound<CXMLMLName>(ValueModel::kLabel);
  // As a control line's parameter text gives it.
  Option(*control.Get(), "multlanginp", CJuxString::FromCStr("1"));
  const CJuxValue value = Names({{ValueModel::kGerman, "Hallo"}});
  EXPECT_EQ(S_OK, control->ViewValue(&value));
  EXPECT_EQ(
      "<MLName><ViewLanguageEntry langstring=\"Deutsch\" value=\"de\">Hallo</ViewLanguageEntry>"
      "</MLName>",
      Written());
}

// On a search form the name searches its language strings.
TEST_F(MLNameTest, ASearchLooksInTheLanguageStrings) {
  const std::string longest(254, 'x');
  const struct {
    std::vector<std::pair<std::string, std::string>> posted;
    HRESULT result;
    std::string condition;
  } cases[] = {
      {{{"1", "1"}, {"2", "abc*"}}, S_OK, R"($.JUXSYSTEM@1.1:langstring LIKE "abc%")"},
      {{{"1", "2"}, {"2", "abc"}}, S_OK, R"($.JUXSYSTEM@1.1:langstring <> "abc")"},
      {{{"1", "1"}, {"2", longest}}, S_OK, "$.JUXSYSTEM@1.1:langstring = \"" + longest + "\""},
      {{{"1", "1"}, {"2", longest + "x"}}, knav_testing::RefusedCode(), "kept"},
  };
  for (const auto& c : cases) {
    site->posted = c.posted;
    WytGuiBase::AnsiStr query("kept");
    EXPECT_EQ(Name(false)->ReadQuery("", "", &query, "2"), c.result) << c.condition;
    EXPECT_EQ(query.View(), c.condition);
  }
}

}  // namespace xmlmlname_test
