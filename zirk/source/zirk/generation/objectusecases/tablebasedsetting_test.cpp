/*
 * Saves nested settings dictionaries for one user, runs CopyTableBasedSetting into fresh settings
 * and reads the outcome back as text. Copied finds nothing until Save has run, and a later Save
 * replaces what an earlier one stored. The outcomes "true", "false" and "-" keep a saved false
 * apart from a copy that wrote nothing.
 */
#include "generation/objectusecases/tablebasedsetting.h"

#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class TableBasedSettingTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("tablebased");
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envsettings});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Saves {"list": {"view": {"page": innermost}}} as the user's settings.
  void Save(const CJuxValue& innermost) {
    // Built from the inside out: each dictionary is filled before it goes into the next one up,
    // which gives the path list, view, page.
    CJuxDictionary page = JuxLib::CJuxRuntime::CreateDictionary();
    page.SetEntryValue("page", innermost);
    CJuxDictionary view = JuxLib::CJuxRuntime::CreateDictionary();
    view.SetEntryValue("view", page);
    CJuxDictionary list = JuxLib::CJuxRuntime::CreateDictionary();
    list.SetEntryValue("list", view);
    ASSERT_EQ(Object(kCarlasEnvironment)
                  .SetAttribute(context_.transaction, Object(JuxId_envsettings), List({list})),
              S_OK);
  }
  static CJuxValue Choice(const CJuxValue& value) {
    CJuxDictionary innermost = JuxLib::CJuxRuntime::CreateDictionary();
    innermost.SetEntryValue("tablebased", value);
    return innermost;
  }
  // The settings' "tablebased" after the copy; "-" when it has none.
  std::string Copied(const char* third = "page", const char* second = "view",
                     const char* first = "list") {
    // Fresh settings for each call, so an entry found below was written by this copy and not by an
    // earlier one.
    CJuxValue settings = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(CopyTableBasedSetting(context_.transaction, settings, third, second, first), S_OK);
    const CJuxDictionary read = CJuxDictionary::FromValue(settings);
    if (!read.HasEntryValue("tablebased")) return "-";
    return read.GetEntryValue("tablebased").ToBoolean() ? "true" : "false";
  }
};

TEST_F(TableBasedSettingTest, TheSavedChoiceIsCopiedOnlyWhenEveryLevelHoldsIt) {
  EXPECT_EQ(Copied(), "-") << "nothing saved";
  Save(Choice(JuxLib::CJuxBoolean::FromBool(false)));
  EXPECT_EQ(Copied(), "false");
  Save(Choice(JuxLib::CJuxBoolean::FromBool(true)));
  EXPECT_EQ(Copied(), "true");
  EXPECT_EQ(Copied("other"), "-") << "a missing level";
  EXPECT_EQ(Copied("page", "view", "otherlist"), "-");
  // The text "true" sits where the boolean belongs, but it is not converted, so nothing is copied.
  Save(Choice(Text("true")));
  EXPECT_EQ(Copied(), "-") << "no boolean";
  // Here the value under "page" is itself a text, so the walk ends before "tablebased" can be
  // looked up.
  Save(Text("not a dictionary"));
  EXPECT_EQ(Copied(), "-");

  CJuxValue not_a_dictionary = Text("settings");
  EXPECT_EQ(CopyTableBasedSetting(context_.transaction, not_a_dictionary, "page", "view", "list"),
            S_OK);
  EXPECT_EQ(TextOf(not_a_dictionary), "settings");
}

}  // namespace
