/*
 * Checks which dictionary ViewProcessContext::GetStateDictionary answers with and what the call
 * leaves behind in the context. The tests walk one stored shape: "sys_states", then a key, then
 * the item name, each level a dictionary. SetUp gives the context an empty variables dictionary. A
 * test then seeds that dictionary or a scope, makes the lookup, and opens the stored levels again
 * to compare them with the answer. The journal of the base fixture shows whether a lookup was
 * traced.
 */
#include "appstate/testing/appstatetest.h"
#include "h/engineevents.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxInteger;
using JuxLib::CJuxValue;

// A dictionary of `key` = `value`.
CJuxDictionary With(const char* key, const CJuxValue& value) {
  CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  dictionary.SetEntryValue(key, value);
  return dictionary;
}

// Opens one nested level, so deeper paths are nested calls with the outermost key innermost:
// Entry(Entry(variables, "sys_states"), "k") reaches the dictionary of key "k".
CJuxDictionary Entry(const CJuxValue& dictionary, const char* key) {
  return CJuxDictionary::FromValue(CJuxDictionary::FromValue(dictionary).GetEntryValue(key));
}

class StateDictionaryTest : public AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  }
  // The result refers to the same dictionary as context_.variables, so an entry set on the
  // returned temporary is seen by the next lookup. The tests seed the context this way.
  CJuxDictionary Variables() const { return CJuxDictionary::FromValue(context_.variables); }
  // Counts restore events whose text begins with the missing-dictionary message. The name "item"
  // is part of the compared prefix, so a lookup of another name would not be counted, while
  // whatever follows "attrdef: " may vary.
  std::size_t Traces() const {
    std::size_t count = 0;
    for (const nlohmann::json& line : journal_.Lines("APMEventStr")) {
      count += line["event"] == kEventZirkRestore &&
               line["text"].get<std::string>().starts_with(
                   "GetStateDictionary cannot get state dictionary.  ident: item| attrdef: ");
    }
    return count;
  }

  ViewProcessContext context_;
};

TEST_F(StateDictionaryTest, AViewWithoutKeyOrObjectUsesTheEnvironmentsKey) {
  CJuxDictionary answer;
  ASSERT_EQ(context_.GetStateDictionary("item", JuxLib::CJuxObject(), &answer), S_OK);
  EXPECT_EQ(answer.GetEntryCount(), 0u);
  const std::string key =
      std::string("DEF") + JuxLib::CJuxRuntime::GetCurrentUserEnvironment().GetAddress().GetChars();
  // The lookup succeeds with an empty answer and also creates the missing levels: "sys_states",
  // the "DEF" key and "item" now exist in the context's variables.
  const CJuxDictionary states = Entry(context_.variables, "sys_states");
  EXPECT_TRUE(JuxLib::HasValue(Entry(states, key.c_str()).GetEntryValue("item"))) << key;
  EXPECT_EQ(Traces(), 1u) << "a missing item dictionary is traced";
}

TEST_F(StateDictionaryTest, TheViewsStatesComeFromSysStatesWithTheTemplateMergedIn) {
  Variables().SetEntryValue("sys_settingskey", JuxLib::CJuxString::FromCStr("k"));
  CJuxDictionary item = With("a", CJuxInteger::FromInt64(1));
  item.SetEntryValue("nested", With("x", CJuxInteger::FromInt64(1)));
  CJuxDictionary pattern_item = With("b", CJuxInteger::FromInt64(2));
  pattern_item.SetEntryValue("nested", With("y", CJuxInteger::FromInt64(2)));
  // Under "k" the item is {a: 1, nested: {x: 1}} and under "k+" it is {b: 2, nested: {y: 2}}. The
  // expected answer is {a: 1, b: 2, nested: {x: 1, y: 2}}, so the template neither replaces the
  // item nor its nested dictionary.
  CJuxDictionary states = With("k", With("item", item));
  states.SetEntryValue("k+", With("item", pattern_item));
  Variables().SetEntryValue("sys_states", states);

  CJuxDictionary answer;
  ASSERT_EQ(context_.GetStateDictionary("item", JuxLib::CJuxObject(), &answer), S_OK);
  EXPECT_EQ(answer.GetEntryValue("a").ToInteger(), 1);
  EXPECT_EQ(answer.GetEntryValue("b").ToInteger(), 2) << "the template's entry is added";
  const CJuxDictionary nested = Entry(answer, "nested");
  EXPECT_EQ(nested.GetEntryValue("x").ToInteger(), 1) << "a dictionary in both is merged";
  EXPECT_EQ(nested.GetEntryValue("y").ToInteger(), 2);
  EXPECT_EQ(Traces(), 0u);

  // What a view writes into its answer is what the next lookup finds.
  answer.SetEntryValue("written", CJuxInteger::FromInt64(3));
  CJuxDictionary again;
  ASSERT_EQ(context_.GetStateDictionary("item", JuxLib::CJuxObject(), &again), S_OK);
  EXPECT_EQ(again.GetEntryValue("written").ToInteger(), 3);
  EXPECT_EQ(Entry(Entry(Entry(context_.variables, "sys_states"), "k"), "item")
                .GetEntryValue("written")
                .ToInteger(),
            3)
      << "and it is saved with the engine variables";
}

// A posted view answered in place reads the request's variables before the
// step's: the states the step keeps under its settings key are found (and
// kept) there, not in the request's; without a key, the request's object
// names them.
TEST_F(StateDictionaryTest, APostedViewFindsTheStatesTheStepKeeps) {
  CJuxDictionary step = With("sys_settingskey", JuxLib::CJuxString::FromCStr("k"));
  step.SetEntryValue("sys_states",
                     With("k", With("item", With("firstrow", CJuxInteger::FromInt64(10)))));
  // The settings key and the states sit only in the scope; context_.variables is still the empty
  // dictionary from SetUp. Finding 10 below therefore proves that the scope was read.
  context_.scope = step;
  CJuxDictionary answer;
  ASSERT_EQ(context_.GetStateDictionary("item", JuxLib::CJuxObject(), &answer), S_OK);
  EXPECT_EQ(answer.GetEntryValue("firstrow").ToInteger(), 10);
  EXPECT_FALSE(Variables().TestEntry("sys_states")) << "the request keeps no states";

  ViewProcessContext unkeyed;
  unkeyed.variables = With("sys_object", JuxLib::CJuxRuntime::GetCurrentUser());
  // Neither dictionary holds "sys_settingskey" here, so the key comes from "sys_object" in the
  // variables. It is the bare address, without the "DEF" prefix used for the environment, and the
  // new states still go into the scope.
  unkeyed.scope = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(unkeyed.GetStateDictionary("item", JuxLib::CJuxObject(), &answer), S_OK);
  const std::string key = JuxLib::CJuxRuntime::GetCurrentUser().GetAddress().GetChars();
  EXPECT_TRUE(Entry(Entry(unkeyed.scope, "sys_states"), key.c_str()).IsDictionary()) << key;
}

}  // namespace
