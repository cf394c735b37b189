/*
 * Checks the name and URL builders directly, and the use case through a helper that turns its
 * answer into a plain string. The fixture prepares two themes with different folders, so the
 * folder in a URL shows which theme was chosen, and gives each variant its own extension, so the
 * ending shows which variant was. Without an EngineState on the stack a test runs outside a
 * request and gets the user's theme; with one, the request value decides whether a control is
 * found.
 */
#include "resources/symbols/symbolpaths.h"

#include "request/zirkcontrol.h"
#include "resources/testing/themetest.h"
#include "resources/themes/themescache.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// One symbol with the variants 1010 ("png"), 1006 ("gif") and 1011 (no
// extension), and one without variants. Anna's own theme is theme 2, a
// request's may be theme 1; theme 4 is made after the cache, so it is not
// prepared.
class SymbolPathsTest : public ThemeTest {
 protected:
  static constexpr JuxLib::ObjectId kVariantType = JuxLib::MakeId(2400, 70);
  // This id shows up in the expected file names as "JUX.1.2400.1.300"; changing it means changing
  // those strings as well.
  static constexpr JuxLib::ObjectId kSymbol = JuxLib::MakeId(2400, 300);
  static constexpr JuxLib::ObjectId kBareSymbol = JuxLib::MakeId(2400, 301);

  void SetUp() override {
    ThemeTest::SetUp();
    {
      // The aggregate type is committed in a block of its own, before the second builder starts,
      // because Variant creates values of this type.
      JuxLib::ModelBuilder types;
      types.SetEntry("symboltypes");
      types.AggregateType(kVariantType, "SymbolVariant", {JuxId_symbolkind, JuxId_objcontent});
      ASSERT_TRUE(types.Commit()) << types.GetError();
    }
    JuxLib::ModelBuilder builder;
    builder.Object(kSymbol, JuxId_SymbolObject, "symbol");
    builder.Object(kBareSymbol, JuxId_SymbolObject, "baresymbol");
    JuxLib::CJuxValueArray variants;
    for (const CJuxValue& variant :
         {Variant(1010, "png"), Variant(1006, "gif"), Variant(1011, nullptr)}) {
      ASSERT_EQ(variants.Append(variant), S_OK);
    }
    builder.Set(kSymbol, JuxId_symbolvariants, variants);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
    MakeThemes({{Theme(1), 1}, {Theme(2), 2}}, {Theme(1), Theme(2)});
    // Anna gets rights on theme 2 alone, so a URL in theme 1's folder must come from the control
    // and not from her own choice.
    Grant(JuxLib::MakeId(2400, 90), kAnna, {Theme(2)},
          {JuxLib::Meta::kRightRead, JuxId_AccessUseTheme});
    JuxLib::ModelBuilder environment;
    environment.Set(kAnnaEnvironment, JuxId_envtheme, Objects({Theme(2)}));
    ASSERT_TRUE(environment.Commit()) << environment.GetError();
    Login(kAnna);
    user_folder_ = "../tmp/" + GetThemeIdent(Object(Theme(2))) + "/";
    request_folder_ = "../tmp/" + GetThemeIdent(Object(Theme(1))) + "/";
    // A theme without an ident would give "../tmp//". These checks end the set-up, and with it the
    // test, before two folders that look alike could make the theme comparisons meaningless.
    ASSERT_NE(user_folder_, "../tmp//");
    ASSERT_NE(request_folder_, "../tmp//");
    ASSERT_NE(user_folder_, request_folder_);
    // Stays behind the GetThemeIdent calls above: the request test needs a theme whose ident is
    // empty.
    MakeThemes({{Theme(4), 4}}, {});
  }

  static CJuxValue Variant(std::int64_t kind, const char* extension) {
    JuxLib::CJuxAggregate content = JuxLib::CJuxAggregate::Create(Object(JuxId_ContentAggregate));
    // With a null extension the attribute is not set at all, which is the case where a file name
    // ends in its dot. The checks are EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    if (extension != nullptr) {
      EXPECT_EQ(content.SetAttributeValue(Object(JuxId_contextension),
                                          JuxLib::CJuxString::FromCStr(extension), 0),
                S_OK);
    }
    JuxLib::CJuxAggregate variant = JuxLib::CJuxAggregate::Create(Object(kVariantType));
    EXPECT_EQ(
        variant.SetAttributeValue(Object(JuxId_symbolkind), JuxLib::CJuxEnum::FromInt64(kind), 0),
        S_OK);
    EXPECT_EQ(variant.SetAttributeValue(Object(JuxId_objcontent), content, 0), S_OK);
    return variant;
  }

  // The URL the use case gives `symbol`; "<blank>" for a blank one,
  // "<unset>" when it left parameter 1 as it was.
  static std::string SymbolPath(JuxLib::ObjectId symbol, const CJuxValue& kind, bool user_theme,
                                HRESULT* answered = nullptr) {
    // Starts as a failure, so a call that never delivers a result cannot pass for S_OK.
    HRESULT result = E_FAIL;
    // The three values become parameters 1 to 3 in this order; the text in the first shows
    // afterwards whether the use case wrote to it.
    const JuxLib::CJuxMethod method = Call(
        OVTZIRKGetSymbolPath, result,
        {JuxLib::CJuxString::FromCStr("<unset>"), kind, JuxLib::CJuxBoolean::FromBool(user_theme)},
        Object(symbol));
    // A caller that passes `answered` judges the result itself; for the others anything but S_OK
    // fails the test.
    if (answered != nullptr) {
      *answered = result;
    } else {
      EXPECT_EQ(result, S_OK);
    }
    const CJuxValue path = JuxLib::GetParameterValue(method, 1);
    return JuxLib::IsNullValue(path) ? "<blank>" : JuxLib::CJuxString::GetChars(path);
  }

  static CJuxValue Kind(std::int64_t kind) { return JuxLib::CJuxEnum::FromInt64(kind); }

  std::string user_folder_;
  std::string request_folder_;
  // The members outlive an EngineState made from them in a test body, since the fixture is
  // destroyed after the body has returned.
  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
};

TEST_F(SymbolPathsTest, FileNameIsFolderAddressDotAndExtension) {
  const CJuxValue with = JuxLib::CJuxAggregate::FromValue(Variant(1006, "svg"))
                             .GetAttributeValue(*JuxRef_objcontent(), 0);
  const CJuxValue without = JuxLib::CJuxAggregate::FromValue(Variant(1006, nullptr))
                                .GetAttributeValue(*JuxRef_objcontent(), 0);
  struct Case {
    std::int64_t kind;
    // A reference is enough: `with` and `without` outlive the array, and the temporary in the last
    // row lives as long as the array because brace initialization of an aggregate extends it.
    const CJuxValue& content;
    const char* expected;
  };
  // The builder takes the kind as given, so 1007 has no folder and 1012 has "a/". Through the use
  // case both would first become 1006 and end up in "t/".
  const Case cases[] = {
      {1006, with, "t/JUX.1.2400.1.300.svg"},   {1010, with, "JUX.1.2400.1.300.svg"},
      {1011, with, "i/JUX.1.2400.1.300.svg"},   {1012, with, "a/JUX.1.2400.1.300.svg"},
      {1007, with, "JUX.1.2400.1.300.svg"},     {1006, without, "t/JUX.1.2400.1.300."},
      {1010, CJuxValue(), "JUX.1.2400.1.300."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(BuildSymbolFileName(Object(kSymbol), c.content, c.kind).View()),
              c.expected)
        << c.kind;
  }
  EXPECT_EQ(std::string(BuildThemeFileURL("a", "t/x.gif").View()), "../tmp/a/t/x.gif");
  EXPECT_EQ(std::string(BuildThemeFileURL("", "x.").View()), "../tmp//x.");
}

TEST_F(SymbolPathsTest, TheKindChoosesTheVariant) {
  struct Case {
    const char* what;
    CJuxValue kind;
    const char* expected;
  };
  // The symbol has no variant 1007 or 1012, yet both find the "gif" one, since the kind is
  // replaced before the search. The string "1010" is not taken for the number and ends at 1006
  // too.
  const Case cases[] = {
      {"blank", CJuxValue(), "JUX.1.2400.1.300.png"},
      {"1006", Kind(1006), "t/JUX.1.2400.1.300.gif"},
      {"1007", Kind(1007), "t/JUX.1.2400.1.300.gif"},
      {"1012", Kind(1012), "t/JUX.1.2400.1.300.gif"},
      {"a boolean", JuxLib::CJuxBoolean::FromBool(true), "t/JUX.1.2400.1.300.gif"},
      {"no enumeration", JuxLib::CJuxString::FromCStr("1010"), "t/JUX.1.2400.1.300.gif"},
      {"1010", Kind(1010), "JUX.1.2400.1.300.png"},
      {"1011, no extension", Kind(1011), "i/JUX.1.2400.1.300."},
  };
  for (const Case& c : cases) {
    // The user's theme is not asked for here, but there is no request either, so the URL still
    // lies in the user's folder.
    EXPECT_EQ(SymbolPath(kSymbol, c.kind, false), user_folder_ + c.expected) << c.what;
  }
  EXPECT_EQ(SymbolPath(kBareSymbol, CJuxValue(), false), "<blank>") << "no variant";
}

TEST_F(SymbolPathsTest, InsideARequestTheControlsThemeUnlessTheUsersIsAsked) {
  // The request value wraps the control itself, which is how the use case gets from the running
  // state to the theme stored below.
  const CJuxValue request = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  const EngineState state(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
  control_->StoreTheme(Object(Theme(1)));
  EXPECT_EQ(SymbolPath(kSymbol, Kind(1006), false), request_folder_ + "t/JUX.1.2400.1.300.gif");
  EXPECT_EQ(SymbolPath(kSymbol, Kind(1006), true), user_folder_ + "t/JUX.1.2400.1.300.gif");
  // Changes the theme under the same running state, so the next call must read it from the control
  // again. The empty ident leaves two slashes in a row, and the call still succeeds.
  control_->StoreTheme(Object(Theme(4)));
  EXPECT_EQ(SymbolPath(kSymbol, CJuxValue(), false), "../tmp//JUX.1.2400.1.300.png")
      << "a theme not prepared";
}

TEST_F(SymbolPathsTest, ARequestWithoutControlAccessFailsEvenForTheUsersTheme) {
  // A string in the request's place gives a running state from which no control can be reached,
  // which is a failure and not the S_FALSE case.
  const EngineState state(S_OK, transaction_, JuxLib::CJuxString::FromCStr("no control"),
                          CJuxObject(), "IIS", 0);
  // Starts as a success, so the FAILED check below holds only if the call really delivered a
  // failure.
  HRESULT result = S_OK;
  EXPECT_EQ(SymbolPath(kSymbol, Kind(1006), true, &result), "<unset>");
  EXPECT_TRUE(FAILED(result));
  EXPECT_EQ(LastEngineError(), "cannot access control");
}

}  // namespace
