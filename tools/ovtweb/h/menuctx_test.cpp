/*
 * Runs CMenuCtx against a small model and compares the JSON generated from its tree. SetUp creates
 * the objects that the menu code looks up by id, logs a user in and scripts the answer to the
 * option query. That answer has to be in place before a menu is constructed, because the
 * constructor reads it. A typical test opens a menu, adds entries and lets MenuJson close and
 * generate it; activity lists are read separately, through GetActivityContext.
 */
#include "h/menuctx.h"

#include "h/juxvaluearray.h"
#include "h/testing/rpcctxoutput.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using WytGuiBase::AnsiStr;
using Docs = JuxLib::Testing::Documents;

constexpr ObjectId kQueryOption = JuxLib::MakeId(1001, 156511);
// These numbers have to match the id texts in menuctx.cpp, such as JUX.1.1001.1.156292 for this
// one; otherwise the menu code would not find the attributes set here.
constexpr ObjectId kActivityObject = JuxLib::MakeId(1001, 156292);
constexpr ObjectId kActivityCount = JuxLib::MakeId(1001, 156293);
constexpr ObjectId kActivityText = JuxLib::MakeId(1001, 156294);
// Needed only to create the aggregates: the menu code reads them by attribute and does not ask for
// their type.
constexpr ObjectId kActivityType = JuxLib::MakeId(500, 900);

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// For texts whose attribute is to stay out of the output.
const AnsiStr kNone;

class MenuCtxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Docs::Load();
    JuxLib::ModelBuilder b;
    b.Object(kQueryOption, JuxLib::Meta::kObject, "querymenutextoption");
    b.Attribute(kActivityObject, "activityobject", JuxLib::Meta::kObjectAttribute);
    b.Attribute(kActivityCount, "activitycount", JuxLib::Meta::kIntegerAttribute);
    b.Attribute(kActivityText, "activitytext", JuxLib::Meta::kStringAttribute);
    b.AggregateType(kActivityType, "activity", {kActivityObject, kActivityCount, kActivityText});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The option query is called on the logged-in user, so the login comes before any menu is
    // made.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Docs::kAnna)), S_OK);
    // Icons are on by default; a test that wants another answer replaces this one before it
    // constructs its menu.
    AnswerMenuTextOption(true);
  }
  // The registry is shared by the tests, so an answer left in it would reach the next one.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static void AnswerMenuTextOption(bool on) {
    // `on` is captured by value because the answer runs later, when a menu's constructor asks.
    JuxLib::ActionRegistry::Get().Script(kQueryOption, [on](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(on));
    });
  }

  // The menu's document after closing its Menu element.
  static std::string MenuJson(CMenuCtx& menu) {
    // Pops one element, so Menu has to be the only one still open: a test with a submenu pops that
    // first.
    EXPECT_EQ(menu.PopElement(nullptr, true), S_OK);
    return GenerateText(menu);
  }

  // The count is stored as an integer, though the activity list writes it as a string.
  static CJuxAggregate Activity(ObjectId object, std::int64_t count, const char* text) {
    CJuxAggregate activity = JuxLib::CJuxRuntime::CreateAggregate(Object(kActivityType));
    EXPECT_EQ(S_OK, activity.SetAttributeValue(Object(kActivityObject), Object(object)));
    EXPECT_EQ(S_OK, activity.SetAttributeValue(Object(kActivityCount),
                                               JuxLib::CJuxInteger::FromInt64(count)));
    EXPECT_EQ(S_OK, activity.SetAttributeValue(Object(kActivityText),
                                               JuxLib::CJuxString::FromCStr(text)));
    return activity;
  }

  // AddEntryFull with the texts and numbers that the tests vary.
  static HRESULT AddFull(CMenuCtx& menu, const char* display_effect, const CJuxValue& activities) {
    // The two transaction flags differ so that the output shows both forms, 1 and 0. The check
    // mark "7" is a text that has to arrive as a number.
    return menu.AddEntryFull(4, AnsiStr("Run"), AnsiStr("app1"), kNone, kNone, AnsiStr("run.png"),
                             kNone, AnsiStr("k"), 2, true, false, AnsiStr(display_effect),
                             AnsiStr("7"), kNone, AnsiStr("x > 1"), activities);
  }
};

TEST_F(MenuCtxTest, AsksTheUserForTheMenuTextOption) {
  CMenuCtx menu;
  const std::vector<JuxLib::RecordedCall> calls =
      JuxLib::ActionRegistry::Get().GetCalls(kQueryOption);
  // Constructing one menu makes exactly one query.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].target == Object(Docs::kAnna));
  ASSERT_EQ(calls[0].arguments.size(), 2u);
  EXPECT_EQ(calls[0].arguments[0].GetTag(), JuxLib::JuxTag::kEnum);
  // The first argument names the option, number 3; the second is the parameter that the scripted
  // answer fills.
  EXPECT_EQ(calls[0].arguments[0].ToInteger(), 3);
  EXPECT_EQ(menu.IconIfEnabled(AnsiStr("a.png")), AnsiStr("a.png"));
}

TEST_F(MenuCtxTest, FailedOptionQueryMeansNoIcons) {
  // Without a scripted answer the query fails, and the flag has to end up off.
  JuxLib::ActionRegistry::Get().Reset();
  CMenuCtx menu;
  EXPECT_TRUE(menu.IconIfEnabled(AnsiStr("a.png")).IsEmpty());
}

TEST_F(MenuCtxTest, MenuWithOneEntry) {
  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(AnsiStr("File")), S_OK);
  // Four empty texts, branch id 0 and a false `is_html` all drop out, which leaves type and text.
  ASSERT_EQ(menu.AddEntry(1, AnsiStr("Open"), kNone, kNone, kNone, 0, kNone, false), S_OK);
  EXPECT_EQ(MenuJson(menu), R"({"m$text":"File","m$menuEntry":[{"m$type":1,"m$text":"Open"}]})");
}

TEST_F(MenuCtxTest, EntryAttributes) {
  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(menu.AddEntry(5, AnsiStr("Edit"), AnsiStr("doEdit"), AnsiStr("e.png"), AnsiStr("Edits"),
                          77, AnsiStr("a == b"), true),
            S_OK);
  // The order is not that of the list in AddEntry: callback comes before description, and ishtml
  // before condition. The empty menu text leaves no m$text on the outer object.
  EXPECT_EQ(MenuJson(menu),
            R"({"m$menuEntry":[{"m$type":5,"m$text":"Edit","m$icon":"e.png","m$callback":"doEdit",)"
            R"("m$description":"Edits","m$branchid":77,"m$ishtml":1,"m$condition":"a == b"}]})");
}

TEST_F(MenuCtxTest, BranchEntries) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    HRESULT (*add)(CMenuCtx&);
    const char* entry;
  };
  // The "ex" cases get type 2 from the operation, the "typed" ones keep the 9 they pass, and in
  // both the flag turns 5001 into 5021.
  const Case cases[] = {
      {"plain", [](CMenuCtx& m) { return m.AddBranchEntry(6, AnsiStr("B"), kNone, kNone, kNone); },
       R"({"m$type":6,"m$text":"B","m$branchid":5001})"},
      {"ex flagged",
       [](CMenuCtx& m) { return m.AddBranchEntryEx(true, AnsiStr("B"), kNone, kNone, kNone); },
       R"({"m$type":2,"m$text":"B","m$branchid":5021})"},
      {"ex",
       [](CMenuCtx& m) { return m.AddBranchEntryEx(false, AnsiStr("B"), kNone, kNone, kNone); },
       R"({"m$type":2,"m$text":"B","m$branchid":5001})"},
      {"typed flagged",
       [](CMenuCtx& m) {
         return m.AddTypedBranchEntry(true, 9, AnsiStr("B"), kNone, kNone, kNone);
       },
       R"({"m$type":9,"m$text":"B","m$branchid":5021})"},
      {"typed",
       [](CMenuCtx& m) {
         return m.AddTypedBranchEntry(false, 9, AnsiStr("B"), kNone, kNone, kNone);
       },
       R"({"m$type":9,"m$text":"B","m$branchid":5001})"},
      {"script", [](CMenuCtx& m) { return m.AddScriptEntry(AnsiStr("S"), AnsiStr("runScript")); },
       R"({"m$type":1,"m$text":"S","m$callback":"runScript"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh menu for each case keeps the array at one entry.
    CMenuCtx menu;
    ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
    ASSERT_EQ(c.add(menu), S_OK);
    EXPECT_EQ(MenuJson(menu), std::string(R"({"m$menuEntry":[)") + c.entry + "]}");
  }
}

TEST_F(MenuCtxTest, SeparatorsFormOneArray) {
  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(menu.AddSeparator(), S_OK);
  ASSERT_EQ(menu.AddSeparator(), S_OK);
  // Two siblings prove that the first separator was closed; left open, it would contain the
  // second.
  EXPECT_EQ(MenuJson(menu), R"({"m$menuEntry":[{"m$type":3},{"m$type":3}]})");
}

TEST_F(MenuCtxTest, SubMenuHoldsItsEntries) {
  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(menu.BeginSubMenu(AnsiStr("More"), AnsiStr("m.png"), kNone), S_OK);
  ASSERT_EQ(menu.AddSeparator(), S_OK);
  // Closes the submenu; the pop in MenuJson then closes Menu.
  ASSERT_EQ(menu.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(MenuJson(menu), R"({"m$menuEntry":[{"m$type":1,"m$text":"More","m$icon":"m.png",)"
                            R"("m$menuEntry":[{"m$type":3}]}]})");
}

TEST_F(MenuCtxTest, IconFlagOffWritesNoIcon) {
  // Has to come before the constructor, which takes the flag once.
  AnswerMenuTextOption(false);
  CMenuCtx menu;
  EXPECT_TRUE(menu.IconIfEnabled(AnsiStr("a.png")).IsEmpty());
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(menu.BeginSubMenu(AnsiStr("More"), AnsiStr("m.png"), kNone), S_OK);
  // This entry and the next two land inside the submenu, which is still open. Together with it
  // they cover four operations that take an icon.
  ASSERT_EQ(menu.AddEntry(1, AnsiStr("A"), kNone, AnsiStr("a.png"), kNone, 0, kNone, false), S_OK);
  ASSERT_EQ(menu.AddBranchEntry(1, AnsiStr("B"), kNone, AnsiStr("b.png"), kNone), S_OK);
  ASSERT_EQ(AddFull(menu, "1", JuxLib::CJuxValueArray()), S_OK);
  ASSERT_EQ(menu.PopElement(nullptr, true), S_OK);
  EXPECT_EQ(MenuJson(menu).find("icon"), std::string::npos);
}

TEST_F(MenuCtxTest, FullEntry) {
  struct Case {
    const char* display_effect;
    const char* written;
  };
  // "4x" has a trailing character, and "99999999999" exceeds the 32-bit maximum of 2147483647;
  // both have to give 0 rather than a part of the number.
  const Case cases[] = {{"12", "12"}, {"-3", "-3"}, {"abc", "0"},
                        {"4x", "0"},  {"", "0"},    {"99999999999", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display_effect);
    CMenuCtx menu;
    ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
    ASSERT_EQ(AddFull(menu, c.display_effect, JuxLib::CJuxValueArray()), S_OK);
    // The texts passed as kNone are absent, whereas the false `same_transaction` and a display
    // effect of 0 are present.
    EXPECT_EQ(MenuJson(menu),
              std::string(R"({"m$menuEntry":[{"m$type":4,"m$text":"Run","m$icon":"run.png",)"
                          R"("m$app":"app1","m$key":"k","m$targetwindow":2,"m$displayeffect":)") +
                  c.written +
                  R"(,"m$checkmark":7,"m$usenewtransaction":1,"m$sametransaction":0,)"
                  R"("m$condition":"x > 1"}]})");
  }
}

TEST_F(MenuCtxTest, ActivitiesGoToTheActivityContext) {
  CMenuCtx menu;
  const CJuxAggregate first = Activity(Docs::kLetterObject, 3, "Letter");
  const CJuxAggregate second = Activity(Docs::kFolderObject, 0, "Folder");
  CJuxValue both[] = {first, second};
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(AddFull(menu, "0", JuxLib::CJuxValueArray::FromValues(both, 2)), S_OK);
  // The menu's own tree shows no trace of the list.
  EXPECT_EQ(MenuJson(menu).find("activity"), std::string::npos);

  const std::string letter = JuxLib::CJuxString::GetChars(Object(Docs::kLetterObject).GetAddress());
  const std::string folder = JuxLib::CJuxString::GetChars(Object(Docs::kFolderObject).GetAddress());
  // The activities keep the order of the array. The second one shows that a count of 0 is written,
  // not left out.
  EXPECT_EQ(GenerateText(menu.GetActivityContext()), R"({"c$activity":[{"c$address":")" + letter +
                                                         R"(","c$count":"3","_":"Letter"},)"
                                                         R"({"c$address":")" +
                                                         folder +
                                                         R"(","c$count":"0","_":"Folder"}]})");

  // A single aggregate counts as a list of one.
  ASSERT_EQ(menu.BeginMenu(kNone), S_OK);
  ASSERT_EQ(AddFull(menu, "0", first), S_OK);
  // One activity, not three: the list generated above does not appear again.
  EXPECT_EQ(GenerateText(menu.GetActivityContext()),
            R"({"c$activity":[{"c$address":")" + letter + R"(","c$count":"3","_":"Letter"}]})");
}

TEST_F(MenuCtxTest, HeapMenuEndsWithItsLastRelease) {
  // Later counts are compared with this start value, so locks held elsewhere do not matter.
  const LONG before = ModuleLockCount::Count();
  ComPtr<CMenuCtx> menu = CMenuCtx::Create();
  ASSERT_TRUE(menu);
  // The menu and its activity context.
  EXPECT_EQ(ModuleLockCount::Count(), before + 2);
  ASSERT_EQ(menu->BeginMenu(AnsiStr("File")), S_OK);
  ComPtr<IStrBufferService> buffer;
  ASSERT_EQ(menu->QueryInterface(uuidof<IStrBufferService>(), buffer.PutVoid()), S_OK);
  menu.Reset();
  // The buffer interface holds a reference to the menu, so both contexts outlive the menu pointer.
  EXPECT_EQ(ModuleLockCount::Count(), before + 2);
  buffer.Reset();
  // The last release destroys the menu and, with it, the activity context that is its member.
  EXPECT_EQ(ModuleLockCount::Count(), before);
}

}  // namespace
