#include "steps/state/stepargumentbinding.h"

#include "h/juxrefs.h"
#include "language/texts/stepargumentlist.h"
#include "steps/state/parameterdeclarations.h"
#include "steps/testing/steptest.h"

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// kApp declares a (string, mode 1), b (integer, mode 3), c (string, mode 2)
// and has the appended definition extra (integer, mode 1).
class StepArgumentBindingTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    caller_ = NewDictionary();
    target_ = NewDictionary();
  }

  HRESULT Bind(const StepArgumentList* positional, const CJuxDictionary* named,
               JuxLib::ObjectId application = kApp) {
    ParameterDeclarations declarations;
    declarations.LoadForApplication(Object(application), *frame_, true);
    return BindStepArguments(transaction_, caller_, target_, declarations, positional, named);
  }

  std::string Text(const char* key) const {
    return CJuxString::GetChars(CJuxString::FromValue(target_.GetEntry(key)));
  }
  bool Defines(const char* key, JuxLib::ObjectId definition) const {
    return target_.GetTypeOrAttributeDefinition(key) == Object(definition);
  }

  CJuxDictionary caller_;
  CJuxDictionary target_;
};

TEST_F(StepArgumentBindingTest, PositionalValuesFillTheDeclaredParametersInOrder) {
  StepArgumentList positional;
  positional.values[0] = CJuxString::FromCStr("first");
  positional.count = 1;
  ASSERT_EQ(Bind(&positional, nullptr), S_OK);
  EXPECT_EQ(Text("a"), "first");
  EXPECT_TRUE(Defines("a", JuxId_String));
  EXPECT_FALSE(target_.HasEntry("b")) << "fewer values leave the rest unbound";
  EXPECT_TRUE(Defines("b", JuxId_Integer)) << "but record their definitions";
  EXPECT_TRUE(Defines("extra", JuxId_Integer));
}

TEST_F(StepArgumentBindingTest, OnlyModesOneAndThreeTakeValues) {
  StepArgumentList positional;
  for (const char* text : {"a", "b", "c", "extra"}) {
    positional.values[positional.count++] = CJuxString::FromCStr(text);
  }
  ASSERT_EQ(Bind(&positional, nullptr), S_OK);
  EXPECT_EQ(Text("b"), "b");
  EXPECT_FALSE(target_.HasEntry("c")) << "mode 2";
  EXPECT_TRUE(Defines("c", JuxId_String));
  EXPECT_FALSE(target_.HasEntry("extra")) << "appended definitions are no positions";
}

TEST_F(StepArgumentBindingTest, NamedArgumentsBindByPositionOrByReference) {
  CJuxDictionary named = NewDictionary();
  named.SetEntryValue("0", CJuxString::FromCStr("zero"));
  named.SetTypeOrAttributeDefinition("0", Object(JuxId_Integer));
  named.SetEntryValue("1&", CJuxString::FromCStr(":>x"));
  caller_.SetEntryValue("x", JuxLib::CJuxInteger::FromInt64(42));
  caller_.SetTypeOrAttributeDefinition("x", Object(kThingClass));

  ASSERT_EQ(Bind(nullptr, &named), S_OK);
  EXPECT_EQ(Text("a"), "zero");
  EXPECT_TRUE(Defines("a", JuxId_Integer)) << "the named argument's definition wins";
  EXPECT_EQ(target_.GetEntry("b").ToInteger(), 42);
  EXPECT_TRUE(Defines("b", kThingClass));
}

TEST_F(StepArgumentBindingTest, AReferenceWithoutItsMarkFails) {
  struct Case {
    CJuxValue reference;
    const char* shown;
  };
  const Case cases[] = {{CJuxString::FromCStr("x"), "x"},
                        {CJuxString::FromCStr(":"), ":"},
                        {JuxLib::CJuxBoolean::FromBool(true), "true"}};
  for (const Case& c : cases) {
    CJuxDictionary named = NewDictionary();
    named.SetEntryValue("1&", c.reference);
    EXPECT_TRUE(FAILED(Bind(nullptr, &named))) << c.shown;
    EXPECT_EQ(LastError(journal_),
              std::string("Unsupported call by reference in argument ") + c.shown);
  }
}

TEST_F(StepArgumentBindingTest, UnnamedParametersKeepTheTargetsValueOrGetABlankOne) {
  const CJuxDictionary named = NewDictionary();
  target_.SetEntryValue("a", CJuxString::FromCStr("kept"));
  ASSERT_EQ(Bind(nullptr, &named), S_OK);
  EXPECT_EQ(Text("a"), "kept");
  EXPECT_TRUE(target_.TestEntry("b"));
  EXPECT_TRUE(JuxLib::IsNullValue(target_.GetEntryValue("b")));
  EXPECT_FALSE(target_.HasEntry("extra")) << "appended definitions are no positions";
}

TEST_F(StepArgumentBindingTest, WithoutArgumentsParametersComeFromTheCallerByName) {
  caller_.SetEntryValue("a", CJuxString::FromCStr("from caller"));
  caller_.SetTypeOrAttributeDefinition("a", Object(kThingClass));
  caller_.SetEntryValue("c", CJuxString::FromCStr("mode 2"));
  target_.SetEntryValue("extra", JuxLib::CJuxInteger::FromInt64(1));
  caller_.SetEntryValue("extra", JuxLib::CJuxInteger::FromInt64(2));

  ASSERT_EQ(Bind(nullptr, nullptr), S_OK);
  EXPECT_EQ(Text("a"), "from caller");
  EXPECT_TRUE(Defines("a", kThingClass));
  EXPECT_FALSE(target_.HasEntry("b")) << "neither holds it";
  EXPECT_FALSE(target_.HasEntry("c"));
  EXPECT_EQ(target_.GetEntry("extra").ToInteger(), 1) << "the target's own value stays";
  EXPECT_FALSE(target_.TestEntry("unrelated"));
}

TEST_F(StepArgumentBindingTest, WithoutDeclarationsTheCallersVariablesPassExceptPrivateOnes) {
  for (const char* key : {"x", "SYS_x", "sys_x", "zirkexpr_x", "sys", "kept"}) {
    caller_.SetEntryValue(key, CJuxString::FromCStr(key));
  }
  caller_.SetTypeOrAttributeDefinition("x", Object(JuxId_String));
  target_.SetEntryValue("kept", CJuxString::FromCStr("own"));

  ASSERT_EQ(Bind(nullptr, nullptr, kPlainApp), S_OK);
  EXPECT_EQ(Text("x"), "x");
  EXPECT_TRUE(Defines("x", JuxId_String));
  EXPECT_EQ(Text("SYS_x"), "SYS_x") << "the prefixes are case-sensitive";
  EXPECT_EQ(Text("sys"), "sys");
  EXPECT_FALSE(target_.TestEntry("sys_x"));
  EXPECT_FALSE(target_.TestEntry("zirkexpr_x"));
  EXPECT_EQ(Text("kept"), "own");
}

TEST_F(StepArgumentBindingTest, AFailedLoadIsAnsweredAndNothingIsBound) {
  caller_.SetEntryValue("x", CJuxString::FromCStr("x"));
  EXPECT_TRUE(FAILED(Bind(nullptr, nullptr, kThing)));
  EXPECT_EQ(target_.GetEntryCount(), 0u);
}

// The called application ends with b (mode 3) and c (mode 2) set; a (mode
// 1) and the appended extra never go back.
TEST_F(StepArgumentBindingTest, ByReferenceParametersGoBackWhereTheArgumentsCameFrom) {
  StepArgumentList positional;
  positional.names[0] = CJuxString::FromCStr("x");
  positional.names[1] = CJuxString::FromCStr("y");
  positional.count = 3;
  CJuxDictionary references = NewDictionary();
  references.SetEntryValue("1&", CJuxString::FromCStr(":>z"));
  references.SetEntryValue("2&", CJuxString::FromCStr("no mark"));
  const CJuxDictionary no_references = NewDictionary();
  const struct {
    const char* name;
    const StepArgumentList* positional;
    const CJuxDictionary* named;
    std::vector<std::string> written;
  } cases[] = {
      {"b goes to the name its argument begins with; c's argument has none",
       &positional,
       nullptr,
       {"y"}},
      {"b goes to the variable its reference names; c's reference is unsupported",
       nullptr,
       &references,
       {"z"}},
      {"named arguments without references write nothing", nullptr, &no_references, {}},
      {"without arguments each goes to its own name", nullptr, nullptr, {"b", "c"}},
  };
  for (const auto& c : cases) {
    target_ = NewDictionary();
    target_.SetEntryValue("a", CJuxString::FromCStr("in"));
    target_.SetEntryValue("b", JuxLib::CJuxInteger::FromInt64(7));
    target_.SetEntryValue("c", CJuxString::FromCStr("out"));
    caller_ = NewDictionary();
    ParameterDeclarations declarations;
    declarations.LoadForApplication(Object(kApp), *frame_, true);
    ASSERT_EQ(CopyBackStepArguments(caller_, target_, declarations, c.positional, c.named), S_OK)
        << c.name;
    std::vector<std::string> written;
    for (std::uint32_t i = 0; i < caller_.GetEntryCount(); ++i) {
      written.push_back(caller_.GetEntryKey(i).GetChars());
    }
    EXPECT_EQ(written, c.written) << c.name;
    if (!written.empty()) {
      EXPECT_EQ(caller_.GetEntryValue(written[0].c_str()).ToInteger(), 7) << c.name;
      EXPECT_TRUE(caller_.GetTypeOrAttributeDefinition(written[0].c_str()) == Object(JuxId_Integer))
          << c.name << ": the definition goes along";
    }
  }
}

TEST_F(StepArgumentBindingTest, TheGuardHoldsTheStateDictionaryOutOnEveryPath) {
  CJuxDictionary variables = NewDictionary();
  const CJuxDictionary state = NewDictionary();
  variables.SetEntryValue("zirkexpr_statedictionary", state);
  const auto guarded = [&](bool leave_early) {
    const StateDictionaryGuard guard(variables);
    EXPECT_FALSE(variables.TestEntry("zirkexpr_statedictionary"));
    if (leave_early) return;
    variables.SetEntryValue("other", CJuxString::FromCStr("other"));
  };
  for (const bool leave_early : {true, false}) {
    guarded(leave_early);
    EXPECT_TRUE(variables.GetEntry("zirkexpr_statedictionary") == List({state}));
  }

  CJuxDictionary without = NewDictionary();
  without.SetEntryValue("zirkexpr_statedictionary", CJuxString::FromCStr("no dictionary"));
  { const StateDictionaryGuard guard(without); }
  EXPECT_EQ(CJuxString::GetChars(without.GetEntry("zirkexpr_statedictionary")),
            std::string("no dictionary"));
  EXPECT_EQ(without.GetEntryCount(), 1u);
}

}  // namespace
