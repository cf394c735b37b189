#include "h/menuentry.h"

#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "h/testing/rpcctxoutput.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;
using Docs = JuxLib::Testing::Documents;

using Keys = std::initializer_list<std::pair<const char*, CJuxValue>>;

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
CJuxValue Int(std::int64_t number) { return JuxLib::CJuxInteger::FromInt64(number); }
CJuxValue Bool(bool on) { return JuxLib::CJuxBoolean::FromBool(on); }

CJuxDictionary Entry(Keys keys) {
  CJuxDictionary entry = CJuxDictionary::Create();
  for (const auto& [key, value] : keys) EXPECT_EQ(S_OK, entry.SetEntryValue(key, value));
  return entry;
}

CJuxDictionary MenuOf(Keys keys, std::initializer_list<CJuxDictionary> entries) {
  CJuxDictionary menu = Entry(keys);
  JuxLib::CJuxValueArray list;
  for (const CJuxDictionary& entry : entries) EXPECT_EQ(S_OK, list.Append(entry));
  EXPECT_EQ(S_OK, menu.SetEntry("menuentries", list));
  return menu;
}

class MenuEntryTest : public ::testing::Test {
 protected:
  static constexpr JuxLib::ObjectId kQueryOption = JuxLib::MakeId(1001, 156511);

  void SetUp() override {
    Docs::Load();
    JuxLib::ModelBuilder b;
    b.Object(kQueryOption, JuxLib::Meta::kObject, "querymenutextoption");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(Docs::kAnna)), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The user's menu text option, which sets the icon flag of a plain
  // context.
  static void AnswerIcons(bool on) {
    JuxLib::ActionRegistry::Get().Script(kQueryOption, [on](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(on));
    });
  }

  static std::string Written(CMenuCtx& menu) {
    EXPECT_EQ(menu.PopElement(nullptr, true), S_OK);
    return GenerateText(menu);
  }
};

TEST_F(MenuEntryTest, OneEntryByForm) {
  const JuxLib::CJuxObject anna = JuxLib::Store::Get().MakeObject(Docs::kAnna);
  const std::string document = JuxLib::CJuxString::ToAnsiStr(anna.GetAddress()).View().data();
  struct Case {
    const char* name;
    CJuxDictionary entry;
    const char* callback_template;
    std::int32_t branch_id;
    std::string written;
  };
  const Case cases[] = {
      {"callback, branch id, condition; no app keys in the short form",
       Entry({{"menutext", Text("Open")},
              {"callback", Text("open")},
              {"actapp", Text("app")},
              {"menutype", Int(4)},
              {"condition", Text("a>1")}}),
       "", 7,
       R"({"m$type":4,"m$text":"Open","m$callback":"open","m$branchid":7,"m$condition":"a>1"})"},
      {"a type below 1 is 2; branch id 0 is left out",
       Entry({{"menutext", Text("Go")}, {"callback", Text("go")}, {"menutype", Int(-3)}}), "", 0,
       R"({"m$type":2,"m$text":"Go","m$callback":"go"})"},
      {"the template replaces the callback and names the entry's object",
       Entry({{"menutext", Text("Show")}, {"callback", Text("ignored")}, {"menuobject", anna}}),
       "show:menuobject,menuobject", 0,
       R"({"m$type":2,"m$text":"Show","m$callback":"show:)" + document + "," + document + R"("})"},
      {"the full form always has the window, transactions and numbers",
       Entry({{"menutext", Text("Run")},
              {"actapp", Text("JUX.1.1.2.9")},
              {"actact", Text("act")},
              {"actkey", Text("R")},
              {"targetwindow", Int(3)},
              {"newtransaction", Bool(true)},
              {"sametransaction", Text("true")},
              {"menudisplayeffect", Text("12")},
              {"menucheckmark", Text("x1")},
              {"statecallback", Text("st1")}}),
       "", 9,
       R"({"m$type":2,"m$text":"Run","m$app":"JUX.1.1.2.9","m$act":"act","m$key":"R",)"
       R"("m$targetwindow":3,"m$displayeffect":12,"m$checkmark":0,"m$statecallback":"st1",)"
       R"("m$usenewtransaction":1,"m$sametransaction":0})"},
      {"values of another kind read as empty or 0",
       Entry({{"menutext", Int(5)}, {"menutype", Text("4")}, {"targetwindow", Text("2")}}), "", 0,
       R"({"m$type":2,"m$targetwindow":0,"m$displayeffect":0,"m$checkmark":0,)"
       R"("m$usenewtransaction":0,"m$sametransaction":0})"},
  };
  AnswerIcons(false);
  for (const Case& c : cases) {
    CMenuCtx menu;
    ASSERT_EQ(menu.BeginMenu(AnsiStr()), S_OK);
    EXPECT_EQ(WriteMenuEntry(menu, c.entry, AnsiStr(c.callback_template), c.branch_id,
                             JuxLib::CJuxValueArray()),
              S_OK)
        << c.name;
    EXPECT_EQ(Written(menu), R"({"m$menuEntry":[)" + c.written + "]}") << c.name;
  }
}

TEST_F(MenuEntryTest, IconOnlyWhenTheContextShowsIcons) {
  for (bool on : {false, true}) {
    AnswerIcons(on);
    CMenuCtx menu;
    ASSERT_EQ(menu.BeginMenu(AnsiStr()), S_OK);
    const CJuxDictionary entry =
        Entry({{"menutext", Text("A")}, {"callback", Text("a1")}, {"menumicon", Text("a.png")}});
    ASSERT_EQ(WriteMenuEntry(menu, entry, AnsiStr(), 0, JuxLib::CJuxValueArray()), S_OK);
    EXPECT_EQ(Written(menu).find("a.png") != std::string::npos, on);
  }
}

TEST_F(MenuEntryTest, WalksSubMenusAndSeparators) {
  AnswerIcons(false);
  const CJuxDictionary root = MenuOf(
      {{"menutext", Text("Root")}},
      {Entry({{"menutext", Text("one")}, {"callback", Text("o:menuobject")}}),
       Entry({{"menutype", Int(3)}, {"menutext", Text("dropped")}}),
       MenuOf({{"menutype", Bool(true)}, {"menutext", Text("More")}, {"condition", Text("c")}},
              {Entry({{"menutext", Text("two")}, {"callback", Text("t1")}})}),
       MenuOf({{"menutype", Int(1)}, {"menutext", Text("Empty")}}, {})});
  CMenuCtx menu;
  ASSERT_EQ(menu.BeginMenu(AnsiStr("Old")), S_OK);
  ASSERT_EQ(ReadMenuEntries(menu, root, false, AnsiStr("x:menuobject"), 5), S_OK);
  // The template reaches the root's own entries but not the sub-menu's.
  EXPECT_EQ(Written(menu), R"({"m$text":"Root","m$menuEntry":[)"
                           R"({"m$type":2,"m$text":"one","m$callback":"x:","m$branchid":5},)"
                           R"({"m$type":3},)"
                           R"({"m$type":1,"m$text":"More","m$condition":"c","m$menuEntry":[)"
                           R"({"m$type":2,"m$text":"two","m$callback":"t1"}]},)"
                           R"({"m$type":1,"m$text":"Empty"}]})");
}

TEST_F(MenuEntryTest, UnboundContextFailsAtTheFirstEntry) {
  CMenuCtx menu;
  menu.Bind(nullptr, nullptr);
  const CJuxDictionary root =
      MenuOf({}, {Entry({{"menutext", Text("one")}, {"callback", Text("o1")}})});
  EXPECT_EQ(ReadMenuEntries(menu, root, false, AnsiStr(), 0), E_UNEXPECTED);
  EXPECT_EQ(WriteMenuEntry(menu, root, AnsiStr(), 0, JuxLib::CJuxValueArray()), E_UNEXPECTED);
}

}  // namespace
