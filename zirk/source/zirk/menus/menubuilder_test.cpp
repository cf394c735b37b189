#include "menus/menubuilder.h"

#include "menus/testing/menufixture.h"
#include "menus/unwantedhints.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;
using Hints = std::vector<std::int64_t>;

class MenuBuilderTest : public MenuTest {
 protected:
  Hints HintsOf(const MenuRequest& request) {
    const MenuTreeBuilder builder(request);
    return Integers(builder.unwanted_hints);
  }
  JuxLib::CJuxObject ContextObject() const {
    return JuxLib::CJuxObject::FromValue(
        transaction_.GetVariable(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef()));
  }
};

TEST_F(MenuBuilderTest, TheRequestAddsItsHintsInTheTablesOrder) {
  MenuRequest two_selected = Request();
  two_selected.selection = Objects({kReport, kMemo});
  MenuRequest one_selected = Request();
  one_selected.selection = Object(kMemo);
  MenuRequest in_context_6 = Request();
  in_context_6.menu_context = Enum(6);
  MenuRequest restricted = Request();
  restricted.creation_allowed = false;
  restricted.search_mode = false;
  restricted.flag_256 = true;
  restricted.edit_object_pointer = true;
  const struct {
    const char* name;
    MenuRequest request;
    Hints hints;
  } cases[] = {
      {"nothing selected", Request(), {9, 10, 12}},
      {"two selected", two_selected, {9, 10, 11}},
      {"one object as the selection counts one", one_selected, {9, 10, 12}},
      {"menu context 6", in_context_6, {10, 12}},
      {"no creation, no search, flag 256 with the pointer", restricted, {6, 9, 10, 12, 19, 18}},
      {"a request with nothing in it", MenuRequest{}, {9, 10, 12}},
  };
  for (const auto& c : cases) EXPECT_EQ(HintsOf(c.request), c.hints) << c.name;
}

TEST_F(MenuBuilderTest, TheViewsHintsComeFirstAndHint6OnlyOnce) {
  Store(kView, JuxTools::kViewUnwantedHints, List({Enum(6), Enum(1)}));
  MenuRequest request = Request();
  request.creation_allowed = false;
  EXPECT_EQ(HintsOf(request), (Hints{6, 1, 9, 10, 12}));
}

TEST_F(MenuBuilderTest, TheClientDecidesTheClipboardAndMobileHints) {
  const struct {
    const char* name;
    const char* flag;  // set true in the client's flags; null for none
    bool client_clipboard;
    Hints hints;
  } cases[] = {
      {"the mobile app with the clipboard on the server",
       "IsQuorvaneMobileApp",
       false,
       {9, 10, 12, 16, 10}},
      {"inside a chat client with the clipboard on the client",
       "IsMSTeamsClient",
       true,
       {9, 12, 16, 10}},
      {"a mobile phone", "IsMobilePhone", true, {9, 12, 13}},
      {"a desktop keeping the clipboard", nullptr, true, {9, 12}},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxDictionary flags = JuxLib::CJuxRuntime::CreateDictionary();
    if (c.flag != nullptr) {
      ASSERT_EQ(flags.SetEntryValue(c.flag, Bool(true)), S_OK);
    }
    Answer(JuxId_GetClientFlags, 2, flags);
    Answer(JuxId_GetClientClipboard, 1, Bool(c.client_clipboard));
    EXPECT_EQ(HintsOf(Request()), c.hints) << c.name;
  }
}

TEST_F(MenuBuilderTest, ATaskMenuReadsTheAccessOfAnObjectNotCreatedHere) {
  // anna may change documents but not manage them.
  const JuxLib::CJuxObject created = transaction_.CreateObject(Object(Docs::kDocument));
  const struct {
    const char* name;
    JuxLib::CJuxObject object;
    bool is_created;
    bool no_change_access;
    bool no_manage_access;
  } cases[] = {
      {"a stored document", Object(kReport), false, false, true},
      {"a document created in the transaction keeps the flags", created, true, false, false},
  };
  for (const auto& c : cases) {
    MenuRequest request = Request();
    request.task_mode = true;
    request.menu_object = c.object;
    request.created = c.is_created;
    const MenuTreeBuilder builder(request);
    EXPECT_EQ(builder.no_change_access, c.no_change_access) << c.name;
    EXPECT_EQ(builder.no_manage_access, c.no_manage_access) << c.name;
    EXPECT_EQ(HasHint(builder.unwanted_hints, 17), c.no_manage_access) << c.name;
  }
}

TEST_F(MenuBuilderTest, TheSelectionCreatedFlagAndTheIconOption) {
  MenuRequest request = Request();
  request.selection = List({Object(kMemo), transaction_.CreateObject(Object(Docs::kDocument))});
  Answer(JuxId_QueryMenuTextOption, 2, Bool(false));
  const MenuTreeBuilder with_created(request);
  EXPECT_TRUE(with_created.selection_created);
  EXPECT_FALSE(with_created.show_icons);

  Answer(JuxId_QueryMenuTextOption, 2, CJuxValue());
  EXPECT_TRUE(MenuTreeBuilder(Request()).show_icons) << "no answer keeps the icons";
  EXPECT_FALSE(MenuTreeBuilder(Request()).selection_created);
}

TEST_F(MenuBuilderTest, TheViewsChangeRulesSwitchItsCommandsOff) {
  constexpr ObjectId kRulesClass = JuxLib::MakeId(600, 80);
  constexpr ObjectId kRules = JuxLib::MakeId(600, 81);
  JuxLib::ModelBuilder b;
  b.Class(kRulesClass, "ChangeRules", {JuxLib::Meta::kComponentObject},
          {JuxId_attrplain, JuxId_attrchangeable});
  b.Object(kRules, kRulesClass, "rules");
  b.Set(kRules, JuxId_attrchangeable, Bool(false));
  b.Grant(JuxLib::MakeId(600, 82), {Docs::kEditors}, {kRulesClass}, {JuxLib::Meta::kRightRead});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* name;
    CJuxValue answer;
    bool kind_is_2;
    bool off;
  } cases[] = {
      {"rules that forbid changes", Object(kRules), false, true},
      {"no answer: the view's own, which say nothing", CJuxValue(), false, false},
      {"kind 2 does not ask", Object(kRules), true, false},
  };
  for (const auto& c : cases) {
    Answer(JuxId_GetChangeRules, 3, c.answer);
    MenuRequest request = Request();
    request.kind_is_2 = c.kind_is_2;
    EXPECT_EQ(MenuTreeBuilder(request).view_settings_off, c.off) << c.name;
  }
}

TEST_F(MenuBuilderTest, TheShortConstructorAddsNoHintAndAsksNothing) {
  const MenuTreeBuilder builder(S_OK, transaction_, Object(kReport));
  EXPECT_EQ(builder.unwanted_hints.GetCount(), 0u);
  EXPECT_TRUE(builder.show_icons);
  EXPECT_TRUE(builder.search_mode);
  for (ObjectId action : {JuxId_GetClientClipboard, JuxId_GetClientFlags, JuxId_QueryMenuTextOption,
                          JuxId_GetChangeRules}) {
    EXPECT_EQ(CallsOf(action), 0u);
  }
  EXPECT_FALSE(JuxLib::HasValue(ContextObject()));
}

TEST_F(MenuBuilderTest, TheCallContextHoldsTheMenuWhileTheBuilderLives) {
  ASSERT_EQ(
      transaction_.SetVariable(*JuxRef_TxVarCallContext(), 2, *JuxRef_ObjectRef(), Object(kMemo)),
      S_OK);
  for (const bool failing : {false, true}) {
    if (failing) {
      for (ObjectId action : {JuxId_GetClientClipboard, JuxId_GetClientFlags,
                              JuxId_QueryMenuTextOption, JuxId_GetChangeRules}) {
        JuxLib::ActionRegistry::Get().Script(action, [](JuxLib::ActionContext&) { return E_FAIL; });
      }
    }
    {
      const MenuTreeBuilder builder(Request());
      EXPECT_TRUE(ContextObject() == Object(kReport)) << failing;
      EXPECT_TRUE(JuxLib::HasValue(
          transaction_.GetVariable(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext())));
    }
    EXPECT_TRUE(ContextObject() == Object(kMemo)) << failing;
    EXPECT_FALSE(JuxLib::HasValue(
        transaction_.GetVariable(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext())));
  }
}

}  // namespace
