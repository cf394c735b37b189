// The error lines a check leaves in its transaction, called as a validate
// rule calls it.
#include "juxlib/messageactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/expression.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

constexpr ObjectId kCallContext = MakeId(1, 637);
constexpr ObjectId kMessageType = MakeId(1, 20189);
constexpr ObjectId kMessageText = MakeId(1, 20191);

// Reads the texts back through the same component, variable number and type that the action writes
// with, in the order the lines were appended.
std::vector<std::string> Lines(const CJuxTransaction& transaction) {
  const CJuxValueArray lines = CJuxValueArray::FromValue(transaction.GetVariable(
      Store::Get().MakeObject(kCallContext), 7, Store::Get().MakeObject(kMessageType)));
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
    const CJuxValue text = CJuxAggregate::FromValue(lines[i]).GetAttributeValue(
        Store::Get().MakeObject(kMessageText), 0);
    // A std::string cannot be built from a null pointer, so a text without characters counts as an
    // empty one.
    texts.push_back(CJuxString::GetChars(text) != nullptr ? CJuxString::GetChars(text) : "");
  }
  return texts;
}

TEST(MessageActionsTest, EachCallLeavesALineInItsOwnTransactionAndAnswersTrue) {
  Testing::LoadEngineModel();
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // The test expects && to bind tighter than ||: with 4 the left side decides and neither call
  // runs, while with 40 the first call must answer true for the second to run.
  const CJuxExpression rule = CJuxRuntime::Parse(
      "value <= 10 || juxobj.JUX.1.1.1.20192('look again') && juxobj.JUX.1.1.1.20192('twice')",
      kParseCompile);
  const auto evaluate = [&](std::int64_t value, const CJuxTransaction& in) {
    CJuxDictionary scope = CJuxRuntime::CreateDictionary();
    EXPECT_EQ(scope.SetEntryValue("value", CJuxInteger::FromInt64(value)), S_OK);
    const CJuxValue local = scope;
    return Evaluate(rule, in, CJuxValueArray::FromValues(&local, 1), CJuxValue(), 0,
                    Store::Get().MakeObject(kCallContext), CJuxValue())
        .ToBoolean();
  };
  EXPECT_TRUE(evaluate(4, transaction));
  // Checked before 40 is evaluated, because both evaluations share this transaction.
  EXPECT_TRUE(Lines(transaction).empty()) << "an accepted value leaves no line";
  EXPECT_TRUE(evaluate(40, transaction));
  EXPECT_EQ(Lines(transaction), (std::vector<std::string>{"look again", "twice"}));
  // A new transaction starts without lines, so the two above belong to the first one alone.
  EXPECT_TRUE(Lines(CJuxTransaction(CJuxTransaction::kCreateNew)).empty());
}

}  // namespace
}  // namespace JuxLib
