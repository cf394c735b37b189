// The bubble count of a task entry, called as the task pane's expression
// calls it: the menu object's count expression evaluated on the shown
// object, as one activity of the menu object.
#include "juxlib/taskbubbleaction.h"

#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

constexpr ObjectId kBubbleCount = MakeId(500, 9411);
constexpr ObjectId kBubbleDoc = MakeId(500, 9412);
// The call text below spells this id out as JUX.1.500.1.9413; change both together.
constexpr ObjectId kBubbleClass = MakeId(500, 9413);
constexpr ObjectId kCounted = MakeId(500, 9414);
constexpr ObjectId kTexted = MakeId(500, 9415);
constexpr ObjectId kPlain = MakeId(500, 9416);

CJuxValue Lines(const char* text) { return CJuxValueArray::FromString(CJuxString::FromCStr(text)); }

// Runs three menu objects against one shown object, through a parsed expression rather than a
// direct call of the handler, so the binding and the passing of parameters are covered too.
// Loading the engine model first puts the actions back to their built-in bindings.
TEST(TaskBubbleActionTest, TheMenuObjectsExpressionCountsOnTheShownObject) {
  Testing::LoadEngineModel();
  ModelBuilder b;
  b.SetEntry("taskbubbles");
  b.Attribute(kBubbleCount, "bubblecount", Meta::kIntegerAttribute);
  b.Class(kBubbleClass, "BubbleDoc", {Meta::kComponentObject}, {kBubbleCount});
  b.Object(kBubbleDoc, kBubbleClass, "bubbledoc");
  b.Set(kBubbleDoc, kBubbleCount, CJuxInteger::FromInt64(4));
  // The plain menu object gets no expression below, which covers the missing attribute.
  for (const ObjectId menu : {kCounted, kTexted, kPlain}) b.Object(menu, MakeId(1, 690));
  // Evaluated on the shown object, whose stored 4 gives 4 + 1 = 5; the menu object itself holds no
  // such count.
  b.Set(kCounted, kTaskBubbleCountAttribute, Lines("juxobj.bubblecount + 1"));
  // Parses and evaluates without trouble, but to a string, so only the number check turns it away.
  b.Set(kTexted, kTaskBubbleCountAttribute, Lines("'many'"));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const struct {
    const char* what;
    ObjectId menu;
    const char* count;  // null: no activity
  } cases[] = {
      {"a count", kCounted, "5"},
      {"an answer that is no number", kTexted, nullptr},
      {"no expression", kPlain, nullptr},
  };
  for (const auto& c : cases) {
    // Only two arguments are written; the third parameter, the out one, comes back as the value of
    // the expression.
    const std::string text = "juxobj.OVTMOSKUI@1.1001:CPGetTaskBubbleCnt(JUX.1.500.1.9413," +
                             CJuxString::ToString(Store::Get().MakeObject(c.menu).GetAddress()) +
                             ")";
    const CJuxExpression expression = CJuxRuntime::Parse(text.c_str(), kParseCompile);
    ASSERT_EQ(expression.GetStatus(), S_OK) << c.what;
    const CJuxValue answer = Evaluate(expression, CJuxTransaction(), CJuxValue(), CJuxValue(), 0,
                                      Store::Get().MakeObject(kBubbleDoc), CJuxValue());
    // Checked before the blank cases, since a failed call must not pass for an empty answer.
    ASSERT_TRUE(SUCCEEDED(answer.GetResult())) << c.what;
    if (c.count == nullptr) {
      EXPECT_EQ(GetListElement(answer, 0).GetValueCount(), 0u) << c.what;
      continue;
    }
    const CJuxAggregate activity = CJuxAggregate::FromValue(GetListElement(answer, 0).Scalar());
    // The count is compared as text because the action stores it as a string.
    EXPECT_EQ(CJuxString::ToString(
                  activity.GetAttributeValue(Store::Get().MakeObject(kActivityCountAttribute), 0)),
              c.count)
        << c.what;
    EXPECT_TRUE(CJuxObject::FromValue(activity.GetAttributeValue(
                    Store::Get().MakeObject(kActivityObjectAttribute), 0)) ==
                Store::Get().MakeObject(c.menu))
        << c.what;
  }
}

}  // namespace
}  // namespace JuxLib
