/*
 * Checks the choice of themes against a small model with two users of different rights, partly
 * through the functions of themechoice.h and partly through the OVTZIRK engine services. The
 * fixture creates themes and grants, logs Anna in and only then builds the cache; tests switch to
 * Bert where rights matter and open a new transaction for him. Kernel actions are scripted to
 * answer with chosen themes, and objects are compared by their addresses.
 */
#include "resources/themes/themechoice.h"

#include "request/zirkcontrol.h"
#include "resources/testing/themetest.h"
#include "resources/themes/themescache.h"
#include "resources/themes/themeusecases.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// Theme 1 is open to everyone; Anna alone may read theme 2, and may use
// it. Theme 3 and the built-in theme are marked unusable. Anna's request
// builds the cache first: theme 1 is "a", theme 2 "b".
class ThemeChoiceTest : public ThemeTest {
 protected:
  // The order matters: themes, flags and grants must be committed before the cache is built, since
  // it reads the list of themes once. A failed ASSERT in here keeps the test body from running.
  void SetUp() override {
    ThemeTest::SetUp();
    MakeThemes({{Theme(1), 1}, {Theme(2), 2}, {Theme(3), 3, true}},
               {Theme(1), Theme(2), Theme(3), JuxId_BuiltInTheme});
    JuxLib::ModelBuilder mark;
    mark.Set(JuxId_BuiltInTheme, JuxId_objunusable, Flag(true));
    ASSERT_TRUE(mark.Commit()) << mark.GetError();
    // Reading lets Anna see and set theme 2; the second right is what makes it usable for her.
    Grant(JuxLib::MakeId(2400, 90), kAnna, {Theme(2)},
          {JuxLib::Meta::kRightRead, JuxId_AccessUseTheme});
    Login(kAnna);
    // Called only to build the cache at this point. Themes a test creates later are therefore not
    // in it, which the theme path test relies on.
    GetThemesCache();
  }

  // The ASSERT leaves only this helper when it fails; the calling test carries on, marked as
  // failed.
  static void SetEnvironmentTheme(JuxLib::ObjectId environment, JuxLib::ObjectId theme) {
    JuxLib::ModelBuilder builder;
    builder.Set(environment, JuxId_envtheme, Objects({theme}));
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // The user's own default theme, as the kernel answers it.
  static void ScriptUserDefault(JuxLib::ObjectId theme) {
    // The script runs long after this helper has returned, so it captures the theme by value. It
    // answers through parameter 1, the action's first argument.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetUserDefaultTheme, [theme](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), Objects({theme}));
        });
  }

  // Calls the path service on `target`, where a blank one names no theme, and returns its first
  // argument. A blank answer becomes "<blank>" so that it cannot be mistaken for an empty text.
  static std::string ThemePath(CJuxObject target, bool ident_only) {
    HRESULT result = E_FAIL;
    const JuxLib::CJuxMethod method = Call(
        OVTZIRKGetThemePath, result,
        {CJuxValue(), CJuxValue(), CJuxValue(), JuxLib::CJuxBoolean::FromBool(ident_only)}, target);
    EXPECT_EQ(result, S_OK);
    const CJuxValue path = JuxLib::GetParameterValue(method, 1);
    return JuxLib::IsNullValue(path) ? "<blank>" : JuxLib::CJuxString::GetChars(path);
  }

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  // A new control per test, with no theme set.
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
};

TEST_F(ThemeChoiceTest, SetThemeChecksTheUserAndIgnoresABlankTheme) {
  EXPECT_EQ(SetTheme(*control_.Get(), transaction_, Object(Theme(2))), S_OK);
  EXPECT_EQ(Address(control_->GetTheme()), Address(Object(Theme(2))));
  // A blank theme gives S_OK like a real change, so only the control's unchanged theme tells the
  // two apart.
  EXPECT_EQ(SetTheme(*control_.Get(), transaction_, CJuxObject()), S_OK);
  EXPECT_EQ(Address(control_->GetTheme()), Address(Object(Theme(2)))) << "a blank theme is ignored";

  Login(kBert);
  // A control of Bert's own, still without a theme, shows that the refused theme was not stored.
  const auto bert = ComObject<CZIRKControl>::Create();
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  EXPECT_EQ(SetTheme(*bert.Get(), transaction, Object(Theme(2))), E_FAIL) << "Bert may not read it";
  EXPECT_TRUE(JuxLib::IsNullValue(bert->GetTheme()));
  EXPECT_EQ(SetTheme(*bert.Get(), transaction, Object(Theme(1))), S_OK);
  // Theme 4 does not exist in this test, so the cache lookup refuses it before any access is
  // checked. Theme 1, set just before, must survive the failure.
  EXPECT_EQ(SetTheme(*bert.Get(), transaction, Object(Theme(4))), E_FAIL) << "not cached";
  EXPECT_EQ(Address(bert->GetTheme()), Address(Object(Theme(1))));
}

TEST_F(ThemeChoiceTest, UsabilityIsPerUser) {
  EXPECT_TRUE(IsThemeUsable(transaction_, Object(Theme(1))));
  EXPECT_TRUE(IsThemeUsable(transaction_, Object(Theme(2))));
  // Refused for its flag alone, before the use rights are looked at.
  EXPECT_FALSE(IsThemeUsable(transaction_, Object(Theme(3)))) << "marked unusable";
  EXPECT_FALSE(IsThemeUsable(transaction_, CJuxObject()));
  Login(kBert);
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  EXPECT_FALSE(IsThemeUsable(transaction, Object(Theme(2))));
}

TEST_F(ThemeChoiceTest, DefaultThemeFallsBackToTheConfiguredAndTheBuiltInOne) {
  // Theme 3 is marked unusable, so the user's own default is passed over and Anna gets the
  // configured theme 2.
  ScriptUserDefault(Theme(3));
  Configure(JuxId_defaulttheme, Objects({Theme(2)}));
  EXPECT_EQ(Address(GetDefaultTheme(transaction_)), Address(Object(Theme(2))));
  Login(kBert);
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // Bert has no rights on theme 2 either, which leaves the built-in theme. It is returned although
  // SetUp marked it unusable, because the last fallback is not checked.
  EXPECT_EQ(Address(GetDefaultTheme(transaction)), Address(*JuxRef_DefaultTheme()))
      << "neither is usable for Bert";
  // Replaces the earlier script; the user's default now wins over the configured theme, which is
  // still set.
  ScriptUserDefault(Theme(1));
  EXPECT_EQ(Address(GetDefaultTheme(transaction)), Address(Object(Theme(1))));
}

TEST_F(ThemeChoiceTest, UserThemeIsTheEnvironmentsWhenUsable) {
  ScriptUserDefault(Theme(1));
  SetEnvironmentTheme(kAnnaEnvironment, Theme(2));
  // Both environments name theme 2, so the different results come from the rights alone: Bert
  // falls through to his default, theme 1.
  SetEnvironmentTheme(kBertEnvironment, Theme(2));
  EXPECT_EQ(Address(GetUserTheme(transaction_)), Address(Object(Theme(2))));
  Login(kBert);
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  EXPECT_EQ(Address(GetUserTheme(transaction)), Address(Object(Theme(1))));
}

TEST_F(ThemeChoiceTest, AvailableThemesAreTheReadableOnesFiltered) {
  // Joins the addresses with a space after each one, the last included, hence the trailing space
  // in the expected texts.
  auto addresses = [](const CJuxValue& list) {
    std::string text;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      text += Address(JuxLib::CJuxValueArray::GetData(list)[i]) + " ";
    }
    return text;
  };
  // Theme 1 before theme 2 is the cache's order, "a" then "b".
  const std::string all = Address(Object(Theme(1))) + " " + Address(Object(Theme(2))) + " ";
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxValueArray first;
    first.Append(*JuxLib::CJuxValueArray::GetData(JuxLib::GetParameter(call.method, 1)));
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), first);
  });
  EXPECT_EQ(addresses(GetAvailableThemes(transaction_, false)), all);
  EXPECT_EQ(addresses(GetAvailableThemes(transaction_, true)), Address(Object(Theme(1))) + " ");
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_FilterObjectList);
  // Two lists were asked for but one call is expected: without `filter` the action must not run.
  ASSERT_EQ(calls.size(), 1u);
  // `arguments` counts from 0 while parameters count from 1, so this is the second argument, the
  // filter.
  EXPECT_EQ(Address(calls[0].arguments.at(1)), Address(*JuxRef_ThemeFilter()));
}

TEST_F(ThemeChoiceTest, ThemePathOfAThemeAndOfTheUsersThemeOutsideARequest) {
  ScriptUserDefault(Theme(2));
  // The cache was built in SetUp and does not know theme 4. Its identifier is empty, which leaves
  // two slashes in the path and a blank identifier.
  MakeThemes({{Theme(4), 4}}, {});
  EXPECT_EQ(ThemePath(Object(Theme(2)), false), "../tmp/b/");
  EXPECT_EQ(ThemePath(Object(Theme(2)), true), "b");
  EXPECT_EQ(ThemePath(Object(Theme(4)), false), "../tmp//") << "made after the cache";
  EXPECT_EQ(ThemePath(Object(Theme(4)), true), "<blank>");
  EXPECT_EQ(ThemePath(CJuxObject(), true), "b") << "the user's theme outside a request";
  // Falling back to the user's theme does not hide the missing control: the error is still
  // reported.
  EXPECT_EQ(LastEngineError(), "cannot access control");
}

TEST_F(ThemeChoiceTest, CurrentThemeIsTheRunningRequestsWithoutFallback) {
  const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  // Makes `control_` the running request's control; it has to stay alive for the service calls
  // below.
  const EngineState state(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
  HRESULT result = E_FAIL;
  JuxLib::CJuxMethod method = Call(OVTZIRKGetCurrentTheme, result, {CJuxValue()});
  EXPECT_EQ(result, S_OK);
  // The service succeeds with a blank theme, where outside a request it would have been the
  // user's.
  EXPECT_EQ(Address(JuxLib::GetParameterValue(method, 1)), "") << "blank stays blank";
  ASSERT_EQ(SetTheme(*control_.Get(), transaction_, Object(Theme(1))), S_OK);
  method = Call(OVTZIRKGetCurrentTheme, result, {CJuxValue()});
  EXPECT_EQ(Address(JuxLib::GetParameterValue(method, 1)), Address(Object(Theme(1))));
  // With no theme named, the path now follows the request's theme 1, whose identifier is "a".
  EXPECT_EQ(ThemePath(CJuxObject(), false), "../tmp/a/");
}

TEST_F(ThemeChoiceTest, GetThemeReadsTheCalledObjectsTheme) {
  constexpr JuxLib::ObjectId kHolderClass = JuxLib::MakeId(2400, 60);
  constexpr JuxLib::ObjectId kHolder = JuxLib::MakeId(2400, 61);
  JuxLib::ModelBuilder builder;
  builder.Class(kHolderClass, "ThemeHolder", {JuxLib::Meta::kComponentObject}, {JuxId_theme});
  builder.Object(kHolder, kHolderClass, "holder");
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  // A second commit, because the holder must exist before its theme is set.
  JuxLib::ModelBuilder value;
  value.Set(kHolder, JuxId_theme, Objects({Theme(2)}));
  ASSERT_TRUE(value.Commit()) << value.GetError();
  HRESULT result = E_FAIL;
  const JuxLib::CJuxMethod method = Call(OVTZIRKGetTheme, result, {CJuxValue()}, Object(kHolder));
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(Address(JuxLib::GetParameterValue(method, 1)), Address(Object(Theme(2))));
}

}  // namespace
