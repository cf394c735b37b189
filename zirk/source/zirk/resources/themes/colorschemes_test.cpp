/*
 * Checks the colour and search use cases against a small model of themes linked as base themes.
 * SetUp builds the themes and their colour lists and logs Anna in; a test then scripts which theme
 * the kernel names (UseTheme) and asks through Colors, which folds the answer into one line of
 * text. The seeded parameter 5 lets that line tell an untouched parameter from an empty answer.
 * The search test compares results before and after it adds objects to the model.
 */
#include "resources/themes/colorschemes.h"

#include "juxlib/store.h"
#include "juxlib/valueconvert.h"
#include "resources/testing/themetest.h"
#include "wytgui/color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// Theme 1 gives kind 2 and leaves kind 3 to its base theme 2, whose kind 2
// it overrides. Theme 3 holds the kinds 0, 1 and 4: as many as the model has
// display-effect kinds (two), so its base theme is not read. Themes 4 and 5
// are each other's base. Theme 6's base is no theme: its list cannot be
// read. Theme 7 holds a colour text the base library cannot read.
class ColorSchemesTest : public ThemeTest {
 protected:
  // The colour is plain text and is not checked, so a fixture can hold one that is no colour.
  struct Effect {
    std::int64_t kind;
    const char* color;
  };

  void SetUp() override {
    ThemeTest::SetUp();
    // The fields are id, day, unusable mark and base theme. The empty second list means the kernel
    // lists no themes; the tests name theirs through the scripted action instead.
    MakeThemes({{Theme(1), 1, false, Theme(2)},
                {Theme(2), 2},
                {Theme(3), 3, false, Theme(2)},
                {Theme(4), 4, false, Theme(5)},
                {Theme(5), 5, false, Theme(4)},
                {Theme(6), 6, false, kDispatcher},
                {Theme(7), 7}},
               {});
    SetColors(Theme(1), {{2, "#102030"}});
    SetColors(Theme(2), {{2, "#ffffff"}, {3, "#405060"}});
    // Were the base theme read as well, asking for every kind would give #ffffff and #405060 after
    // #abcdef.
    SetColors(Theme(3), {{0, "#000001"}, {1, "#000002"}, {4, "#abcdef"}});
    SetColors(Theme(4), {{2, "#111111"}});
    SetColors(Theme(5), {{2, "#222222"}});
    SetColors(Theme(6), {{2, "#666666"}});
    SetColors(Theme(7), {{2, "bluish"}, {3, "#010203"}});
    // The searches run on the current user, so one must be logged in before any use case is
    // called.
    Login(kAnna);
  }

  // Sets the theme's whole list in one commit, one aggregate per effect in the given order; that
  // order shows in the answer when no kinds are asked for.
  static void SetColors(JuxLib::ObjectId theme, const std::vector<Effect>& effects) {
    JuxLib::CJuxValueArray list;
    for (const Effect& effect : effects) {
      JuxLib::CJuxAggregate entry =
          JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_themeeffectcolors());
      ASSERT_EQ(entry.SetAttributeValue(*JuxRef_effectcolorkind(),
                                        JuxLib::CJuxEnum::FromInt64(effect.kind), 0),
                S_OK);
      ASSERT_EQ(entry.SetAttributeValue(*JuxRef_effectcolor(),
                                        JuxLib::CJuxString::FromCStr(effect.color), 0),
                S_OK);
      ASSERT_EQ(list.Append(entry), S_OK);
    }
    JuxLib::ModelBuilder builder;
    builder.Set(theme, JuxId_themeeffectcolors, list);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  // The theme the kernel names for the colours.
  static void UseTheme(const CJuxValue& theme) {
    // The script runs long after this method has returned, so it holds its own copy of `theme`.
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetThemeColors, [theme](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 1, CJuxObject(), theme);
        });
  }

  // No value becomes a null parameter, which the use case reads as absent and not as 0.
  static CJuxValue Integer(std::optional<std::int64_t> value) {
    return value ? CJuxValue(JuxLib::CJuxInteger::FromInt64(*value)) : CJuxValue();
  }

  // Parameters 1 to 4 in their order; trailing fields left out of a braced list stay absent. {{3},
  // 80, 20, 4} asks for kind 3 with K 80, M 20 and N 4.
  struct Ask {
    std::vector<std::int64_t> kinds;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> last;
    std::optional<std::int64_t> count;
  };

  // The CSS texts, separated by blanks; "<blank>" for a blank element,
  // "<unset>" when parameter 5 kept what it held.
  static std::string Colors(const Ask& ask, HRESULT expected = S_OK) {
    JuxLib::CJuxValueArray kinds;
    for (std::int64_t kind : ask.kinds) {
      EXPECT_EQ(kinds.Append(JuxLib::CJuxEnum::FromInt64(kind)), S_OK);
    }
    // Starts as a failure, so a success must have come from the use case.
    HRESULT result = E_FAIL;
    // Parameter 5 goes in holding a text. If the use case leaves it alone, the loop below reads
    // that text back as a single element; an empty answer gives an empty string.
    const JuxLib::CJuxMethod method =
        Call(OVTZIRKGetDisplayEffectColors, result,
             {ask.kinds.empty() ? CJuxValue() : CJuxValue(kinds), Integer(ask.first),
              Integer(ask.last), Integer(ask.count), JuxLib::CJuxString::FromCStr("<unset>")},
             Object(kAnna));
    // A fatal assertion needs a void function, so a mismatch is recorded and the text is still
    // returned.
    EXPECT_EQ(result, expected);
    const CJuxValue list = JuxLib::GetParameter(method, 5);
    std::string text;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      const CJuxValue color = JuxLib::GetListElement(list, i);
      if (!text.empty()) text += " ";
      text += JuxLib::IsNullValue(color) ? "<blank>" : JuxLib::CJuxString::GetChars(color);
    }
    return text;
  }

  // Expected tints come from the base library's own Color, so the cases check which percentages
  // are applied and not the arithmetic of tinting.
  static std::string Tinted(const char* text, int percent) {
    WytGuiBase::Color color(text);
    color.Tint(percent);
    return color.GetCSSString();
  }

  // The objects a search use case answers, as addresses.
  template <class UseCase>
  static std::vector<std::string> Found(UseCase use_case) {
    HRESULT result = E_FAIL;
    // No target is passed, as the searches do not look at the called object.
    const JuxLib::CJuxValue list = JuxLib::GetParameter(Call(use_case, result, {CJuxValue()}), 1);
    EXPECT_EQ(result, S_OK);
    std::vector<std::string> addresses;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      addresses.push_back(Address(JuxLib::GetListElement(list, i)));
    }
    return addresses;
  }
};

TEST_F(ColorSchemesTest, TheEffectiveColoursAlongTheBaseThemes) {
  struct Case {
    const char* what;
    JuxLib::ObjectId theme;
    Ask ask;
    std::string expected;
  };
  // In the last case the four tints run evenly from K to M: (80 - 20) / 3 = 20 per step, so 80,
  // 60, 40, 20. A count of 0 or -3 gives one colour per base colour. Kind 9 has no entry and is
  // dropped without a blank, so three kinds asked for give two colours.
  const Case cases[] = {
      {"kinds 2 and 3 over a base theme", Theme(1), {{2, 3}}, "#102030 #405060"},
      {"kinds in the asked order; one without colour", Theme(1), {{3, 9, 2}}, "#405060 #102030"},
      {"every kind", Theme(1), {}, "#102030 #405060"},
      {"kinds 0 and 1 left out; a full table ends the walk", Theme(3), {}, "#abcdef"},
      {"kinds 0 and 1 when asked for", Theme(3), {{1, 0}}, "#000002 #000001"},
      {"a cyclic chain ends at the theme met before", Theme(4), {}, "#111111"},
      {"an unreadable colour text gives a blank", Theme(7), {}, "<blank> #010203"},
      {"K -150 shades by 100", Theme(1), {{}, -150}, "#000000 #000000"},
      {"N 0", Theme(1), {{}, std::nullopt, std::nullopt, 0}, "#102030 #405060"},
      {"N -3",
       Theme(1),
       {{}, 10, std::nullopt, -3},
       Tinted("#102030", 10) + " " + Tinted("#405060", 10)},
      {"K 80, M 20, N 4",
       Theme(1),
       {{3}, 80, 20, 4},
       Tinted("#405060", 80) + " " + Tinted("#405060", 60) + " " + Tinted("#405060", 40) + " " +
           Tinted("#405060", 20)},
  };
  for (const Case& c : cases) {
    // Scripts the action anew for each case, before Colors calls it.
    UseTheme(Objects({c.theme}));
    EXPECT_EQ(Colors(c.ask), c.expected) << c.what;
  }
}

TEST_F(ColorSchemesTest, TheKernelNamesTheUsersThemeByDefault) {
  JuxLib::ModelBuilder builder;
  // UseTheme is not called here: the kernel's own action has to find the theme through the
  // environment of Anna, who is both the current user and the called object.
  builder.Set(kAnnaEnvironment, JuxId_envtheme, Objects({Theme(1)}));
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  EXPECT_EQ(Colors({{2, 3}}), "#102030 #405060");
}

TEST_F(ColorSchemesTest, NoThemeGivesNoColoursAndFailuresSetNothing) {
  UseTheme(CJuxValue());
  // An empty string and not "<unset>": without a theme the call succeeds and sets an empty list.
  EXPECT_EQ(Colors({{2}}), "");
  JuxLib::ActionRegistry::Get().Script(JuxId_GetThemeColors,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Colors({{2}}, E_ACCESSDENIED), "<unset>") << "the theme action fails";
  // Theme 6 has a readable colour for kind 2, but one entry is fewer than the model's two kinds,
  // so the walk goes on to the dispatcher and fails there.
  UseTheme(Objects({Theme(6)}));
  // Called without Colors because the test fixes only that the call fails, not with which code.
  // Starting from S_OK makes sure the failure is the use case's own.
  HRESULT result = S_OK;
  const JuxLib::CJuxMethod method =
      Call(OVTZIRKGetDisplayEffectColors, result,
           {CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue(), JuxLib::CJuxString::FromCStr("x")},
           Object(kAnna));
  EXPECT_TRUE(FAILED(result)) << "the base theme's list cannot be read";
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(method, 5)), "x");
  UseTheme(Objects({Theme(1)}));
  // The largest 64-bit count asks for more colours than memory can hold; the call must report that
  // and leave parameter 5 alone.
  EXPECT_EQ(Colors({{}, 10, 20, std::numeric_limits<std::int64_t>::max()}, E_OUTOFMEMORY),
            "<unset>")
      << "colours that cannot be held";
}

TEST_F(ColorSchemesTest, SchemesAndBuiltInControlsAreTheKernelsSearchResults) {
  // Looked up by the same references that the queries name, so the objects made below are of the
  // classes searched for.
  const JuxLib::ObjectId scheme_class =
      JuxLib::Store::Get().FindByReference("OVTZIRK@1.1001:ColorScheme");
  const JuxLib::ObjectId control_class =
      JuxLib::Store::Get().FindByReference("JUXATTREDIT@1.1:ControlBuiltIn");
  // Stops before objects are built on a class id of 0.
  ASSERT_NE(scheme_class, 0u);
  ASSERT_NE(control_class, 0u);
  // The engine's model may hold such objects already, so the test takes what is found now as its
  // base and expects one more of each.
  const std::vector<std::string> schemes = Found(OVTZIRKGetColorSchemes);
  const std::vector<std::string> controls = Found(OVTZIRKGetControls);
  JuxLib::ModelBuilder builder;
  builder.Object(JuxLib::MakeId(2400, 400), scheme_class, "scheme");
  builder.Object(JuxLib::MakeId(2400, 401), control_class, "control");
  ASSERT_TRUE(builder.Commit()) << builder.GetError();
  std::vector<std::string> more_schemes = schemes;
  // The address form of MakeId(2400, 400). The vectors are compared in order, so the new object is
  // expected at the end.
  more_schemes.push_back("JUX.1.2400.1.400");
  std::vector<std::string> more_controls = controls;
  more_controls.push_back("JUX.1.2400.1.401");
  // The same query has run before the commit, so this also shows that a repeated search takes in
  // objects added since.
  EXPECT_EQ(Found(OVTZIRKGetColorSchemes), more_schemes);
  EXPECT_EQ(Found(OVTZIRKGetControls), more_controls);
}

}  // namespace
