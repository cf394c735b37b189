/*
 * Exercises the option readers against contexts whose parameters are set by hand. Options come
 * from two sources, the parameter dictionary and the text of the control name, and are combined
 * into one dictionary that is kept until MarkParametersChanged is called. The tests therefore
 * follow one order: set the sources, mark, then read. Some leave out the mark on purpose to show
 * that the old state stays.
 */
#include "framework/optionreaders.h"

#include "framework/changeoption.h"
#include "framework/controlparametertext.h"
#include "framework/testdata/recordingsite.h"
#include "framework/uicontrolctx.h"
#include "h/juxvaluearray.h"
#include "juxlib/runtime.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

// A context without a site, so its options come from the name and dictionary that a test gives it.
struct Context : UICtx {
  Context() : UICtx(0, nullptr, nullptr) {}
};

// Guards the std::string against a null pointer, which it must not be built from, and makes such a
// value visible in a failure message.
std::string TextOf(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value.Scalar());
  return chars != nullptr ? chars : "<none>";
}

// The empty name is looked up like any other key, while an empty list gives way to the fallback
// just as a missing entry does.
TEST(OptionReadersTest, GetControlParameterOrTakesOnlySetScalarsAndNonEmptyLists) {
  Context context;
  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  JuxLib::CJuxDictionary& parameters = context.control_parameters;
  ASSERT_EQ(S_OK, parameters.SetEntryValue("Text", JuxLib::CJuxString::FromCStr("shown")));
  ASSERT_EQ(S_OK, parameters.SetEntryValue("", JuxLib::CJuxString::FromCStr("empty key")));
  ASSERT_EQ(S_OK, parameters.SetEntry("Empty", JuxLib::CJuxValueArray()));
  context.MarkParametersChanged();

  const CJuxValue fallback = JuxLib::CJuxString::FromCStr("default");
  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"Text", "shown"},
      {"", "empty key"},
      {"Empty", "default"},
      {"Missing", "default"},
  };
  for (const Case& c : cases) {
    CJuxValue value;
    GetControlParameterOr(context, &value, AnsiStr(c.name), fallback);
    EXPECT_EQ(TextOf(value), c.expected) << c.name;
  }
  // The plain reader has no fallback, so a missing name leaves a value that counts 0 elements.
  CJuxValue missing;
  GetControlParameter(context, &missing, AnsiStr("Missing"));
  EXPECT_EQ(missing.GetValueCount(), 0u);
}

// Reads the same option three times: true after the first mark, still true after the entry has
// become false, and false once the change is marked.
TEST(OptionReadersTest, CombinedParametersFollowTheChangeMarker) {
  Context context;
  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, context.control_parameters.SetEntryValue("ShowReference",
                                                           JuxLib::CJuxBoolean::FromBool(1)));
  context.MarkParametersChanged();
  EXPECT_TRUE(GetShowReferenceOption(context).ToBoolean());
  ASSERT_EQ(S_OK, context.control_parameters.SetEntryValue("ShowReference",
                                                           JuxLib::CJuxBoolean::FromBool(0)));
  // Unmarked, the combined parameters stay as they were built.
  EXPECT_TRUE(GetShowReferenceOption(context).ToBoolean());
  context.MarkParametersChanged();
  EXPECT_FALSE(GetShowReferenceOption(context).ToBoolean());
  // Not given in this test, so the result must carry the same tag as a default-built object.
  EXPECT_EQ(GetApplicationViewOption(context).GetTag(), JuxLib::CJuxObject().GetTag());
}

// Each line of the name text gives one option. Value stands in both sources and reads "given",
// because the dictionary wins; Mode and Height are found in the name text alone, and Other in
// neither.
TEST(OptionReadersTest, TheControlNameTextGivesOptionsThatTheDictionaryOverrides) {
  Context context;
  context.control_name = AnsiStr("Mode=hr\nValue=from the name\nHeight=100%");
  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, context.control_parameters.SetEntryValue("Value",
                                                           JuxLib::CJuxString::FromCStr("given")));
  context.MarkParametersChanged();
  const struct {
    const char* name;
    std::string expected;
  } cases[] = {{"Mode", "hr"}, {"Value", "given"}, {"Height", "100%"}, {"Other", ""}};
  for (const auto& c : cases) {
    CJuxValue value;
    GetControlParameter(context, &value, AnsiStr(c.name));
    EXPECT_EQ(TextOf(value), c.expected) << c.name;
  }
  // A name without options (the usual field name) adds none.
  context.control_name = AnsiStr("title");
  context.MarkParametersChanged();
  // The one entry left is Value from the dictionary: the options of the former name are gone after
  // the mark, and "title" brings no new ones.
  EXPECT_EQ(context.GetCombinedParameters().GetEntryCount(), 1u);
}

// Every operation marks the parameters changed; a control without options
// keeps its empty dictionary, and the options that come later still count.
TEST(OptionReadersTest, ParametersMarkedChangedAreReadAgainFromBothSources) {
  Context context;
  context.control_name = AnsiStr("title");
  // Marks first, then pairs whether there are parameters with the text of the Change option, so
  // that each step below is a single comparison.
  const auto change = [&context] {
    context.MarkParametersChanged();
    return std::pair(context.HasParameters(), std::string(GetChangeOption(context).GetChars()));
  };
  EXPECT_EQ(change(), std::pair(false, std::string()));
  EXPECT_EQ(change(), std::pair(false, std::string())) << "marked again, still none";

  // Comes after two rounds that found nothing: an empty result must not be remembered once the
  // parameters are marked again.
  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK,
            context.control_parameters.SetEntryValue("Change", JuxLib::CJuxString::FromCStr("3")));
  EXPECT_EQ(change(), std::pair(true, std::string("3"))) << "an entry given later";

  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  EXPECT_EQ(change(), std::pair(false, std::string())) << "the entry taken away";

  // The dictionary is still empty here, so both the true and the "7" can come only from the name
  // text.
  context.control_name = AnsiStr("Change=7");
  EXPECT_EQ(change(), std::pair(true, std::string("7"))) << "an option of the name text";
  context.control_name = AnsiStr("title");
  // The name holds no option any more, but what was built from "Change=7" counts until the next
  // call of `change` marks it.
  EXPECT_TRUE(context.HasParameters()) << "unmarked, the parameters stay as built";
  EXPECT_EQ(change(), std::pair(false, std::string()));
}

TEST(OptionReadersTest, ControlParameterTextIsTheTextOfAStringObjectOrTheOption) {
  JuxLib::Testing::LoadEngineModel();
  Context context;
  context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, context.control_parameters.SetEntryValue("Plain",
                                                           JuxLib::CJuxString::FromCStr("plain")));
  context.MarkParametersChanged();
  CJuxValue value;
  GetControlParameterText(context, &value, "Plain");
  EXPECT_EQ(TextOf(value), "plain");
  GetControlParameterText(context, &value, "Missing");
  // `value` still held "plain" from the call before, so a count of 0 shows that a missing option
  // clears it.
  EXPECT_EQ(value.GetValueCount(), 0u);
}

// Without the option set true, bit 6 of the flag word shows references.
TEST(OptionReadersTest, ShowReferenceFallsBackToFlagBitSix) {
  // A true option is enough by itself; with false or no option, bit 6 decides. The rows with flags
  // 1 show that bit 0 alone does not show references.
  const struct {
    int option;  // -1: not given
    std::uint64_t flags;
    bool shown;
  } cases[] = {{-1, 1, false},
               {-1, 1 | (1u << 6), true},
               {0, 1 | (1u << 6), true},
               {1, 1, true},
               {0, 1, false}};
  for (const auto& c : cases) {
    // The flag word reaches the context through its site, so this test needs one. It is declared
    // before the context and thus outlives it.
    auto site = ComObject<knav_testing::RecordingSite>::Create();
    site->flags = c.flags;
    UICtx context(0, nullptr, site->GetUnknown());
    context.control_parameters = JuxLib::CJuxRuntime::CreateDictionary();
    // With -1 no entry is made at all, which is a different case from an entry of false.
    if (c.option >= 0) {
      ASSERT_EQ(S_OK, context.control_parameters.SetEntryValue(
                          "ShowReference", JuxLib::CJuxBoolean::FromBool(c.option)));
    }
    context.MarkParametersChanged();
    EXPECT_EQ(GetShowReferenceOption(context).ToBoolean(), c.shown) << c.option << " " << c.flags;
  }
}

}  // namespace
