/*
 * Checks how a value list narrows its objects by conditions: condition values become one query
 * text, the query runs over a set of documents, and the ids left are compared. The fixture points
 * the list at the context and item of the base test, so a case changes those and the list sees it.
 * Two further cases cover a load over child items, with the paths it announces, and the counters
 * and state the list holds between calls.
 */
#include "lists/context/valuelistcontext.h"

#include "juxlib/attributeload.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// An empty vector gives a count of 0, which is how the cases without any condition are passed.
CJuxValueArray Conditions(const std::vector<CJuxValue>& values) {
  return CJuxValueArray::FromValues(values.data(), static_cast<std::uint32_t>(values.size()));
}

class ValueListContextTest : public EvaluationTest {
 protected:
  // The list holds only the addresses of the context and the item. Both belong to the base class,
  // so they are destroyed after the list.
  void SetUp() override {
    EvaluationTest::SetUp();
    list_.context = &context_;
    list_.item = &item_;
  }

  // The array is input and output at once: it goes in with the three documents and is read back
  // for those that are left. The status must be S_OK in every case, so a failed search shows only
  // as an empty result.
  std::vector<ObjectId> Filter(const std::vector<CJuxValue>& conditions) {
    const CJuxValue all = Objects({kOne, kFive, kNine});
    CJuxValueArray objects = CJuxValueArray::FromValues(&all, 1);
    EXPECT_EQ(list_.EvalQueryBasedCondition(item_, Conditions(conditions), objects), S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(objects[i]).GetID());
    }
    return ids;
  }

  ValueListContext list_;
};

// A condition that is empty, unset or not a text adds neither brackets nor an AND: 7, "B" and an
// unset value give just "(B)".
TEST_F(ValueListContextTest, TheQueryBracketsEachConditionThatAddsAText) {
  const struct {
    std::vector<CJuxValue> conditions;
    const char* query;
  } cases[] = {
      {{Text("A"), Text("B")}, "NOCHECK EVALUATE $objects WHERE (A) AND (B)"},
      {{Text(""), Text("B")}, "NOCHECK EVALUATE $objects WHERE (B)"},
      {{JuxLib::CJuxInteger::FromInt64(7), Text("B"), CJuxValue()},
       "NOCHECK EVALUATE $objects WHERE (B)"},
      {{Text("a OR b")}, "NOCHECK EVALUATE $objects WHERE (a OR b)"},
      {{Text("")}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    // Starts filled, so that the cases expecting "" prove the old text is replaced even when no
    // condition adds anything.
    WytGuiBase::AnsiStr query("old");
    EXPECT_TRUE(ValueListContext::BuildQueryBasedCondition(Conditions(c.conditions), query));
    EXPECT_EQ(query.View(), c.query);
  }
}

// In the first case the nine-page document meets the first condition but fails the second, as 9 is
// not below 9.
TEST_F(ValueListContextTest, TheSearchKeepsTheObjectsMeetingEveryBracketedCondition) {
  // Unbracketed, ".pages > 4 OR .title = 'x' AND .pages < 9" would keep the
  // nine-page document.
  EXPECT_EQ(Filter({Text(".pages > 4 OR .title = 'x'"), Text(".pages < 9")}),
            (std::vector<ObjectId>{kOne, kFive}));
  EXPECT_EQ(Filter({Text(".title = 'x'")}), (std::vector<ObjectId>{kOne, kNine}));
  EXPECT_EQ(Filter({Text("")}), (std::vector<ObjectId>{kOne, kFive, kNine}))
      << "no condition text: the list stays";
  EXPECT_EQ(Filter({}), (std::vector<ObjectId>{kOne, kFive, kNine}));
  EXPECT_EQ(Filter({Text(".pages >")}), std::vector<ObjectId>{})
      << "a search that fails shows no row";
}

TEST_F(ValueListContextTest, LoadValuesNamesTheChildPathsOnlyDuringTheLoad) {
  auto* loaded = new Item(0, 0);
  loaded->load_values = true;
  ASSERT_EQ(loaded->attribute_path.Append(Object(Documents::kOwner), true, 0), S_OK);
  ASSERT_EQ(loaded->attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  auto* skipped = new Item(0, 0);
  ASSERT_EQ(skipped->attribute_path.Append(Object(Documents::kPages), true, 0), S_OK);
  item_.children.Append(loaded);
  item_.children.Append(skipped);
  // The record is shared by all loads, so it is cleared before calls are counted.
  JuxLib::LastAttributeLoad() = {};

  EXPECT_EQ(item_.LoadValues(context_, CJuxValueArray()), S_OK);
  EXPECT_EQ(JuxLib::LastAttributeLoad().calls, 0u) << "nothing to load for no object";

  EXPECT_EQ(item_.LoadValues(context_, Objects({kOne, kFive})), S_OK);
  const JuxLib::AttributeLoad& load = JuxLib::LastAttributeLoad();
  EXPECT_EQ(load.calls, 1u);
  EXPECT_EQ(load.objects, 2u);
  EXPECT_EQ(load.attributes.size(), 8u);
  // Only the child with load_values set contributes a path. The pages path of the other child must
  // not appear.
  EXPECT_EQ(load.paths,
            (std::vector<std::vector<ObjectId>>{{Documents::kOwner, Documents::kTitle}}));
  EXPECT_FALSE(
      context_.transaction.HasVariableValue(*JuxRef_TxVarKernel(), 995, *JuxRef_LoadPath()));
}

// Setting "a" a second time replaces its 1 with 3 and adds no entry, hence two counters after
// three calls.
TEST_F(ValueListContextTest, KeyCountersAndTheItemStateAreKept) {
  ASSERT_TRUE(SetKeyCounter(list_.key_counters, "a", 1));
  ASSERT_TRUE(SetKeyCounter(list_.key_counters, "a", 3));
  ASSERT_TRUE(SetKeyCounter(list_.key_counters, "b", 2));
  EXPECT_EQ(list_.key_counters.GetCount(), 2u);
  EXPECT_EQ(list_.key_counters.Find("a")->ToInt64(), 3);

  list_.state = Text("kept");
  list_.FetchItemState();
  EXPECT_EQ(TextOf(list_.state), "kept") << "a state read stays";
}

}  // namespace
