/*
 * Checks how condition texts are routed and answered. A text beginning "BOOLEAN(" goes through the
 * expression cache, any other text through the step language. The fixture's Evaluate covers the
 * route by parser, and the later tests call the entry points that take scopes or a parsed
 * expression directly. Most checks start the out boolean at the opposite of the expected answer,
 * so that a call which writes nothing is noticed. The cache checks compare counts before and
 * after, as the caches outlive a single evaluation.
 */
#include "language/expressions/condition.h"

#include "h/juxvaluearray.h"
#include "language/jse/jseprogramcache.h"
#include "language/testing/eventlogfile.h"
#include "language/testing/steptextmodel.h"
#include "state/expressioncache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

class ConditionTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    parser_ = std::make_unique<JseParser>(transaction_, variables_, CJuxValue(), CJuxValue());
  }

  // Evaluates `text` (or `lines`) with the out boolean first set to true.
  HRESULT Evaluate(const char* text, const std::vector<std::string>& lines = {}) {
    std::vector<CJuxValue> strings;
    for (const std::string& line : lines) strings.push_back(CJuxString::FromCStr(line.c_str()));
    const CJuxValue list = JuxLib::CJuxValueArray::FromStrings(
        strings.data(), static_cast<std::uint32_t>(strings.size()));
    // A false answer, expected of failures too, can then only come from the call itself.
    result_ = true;
    // Without lines a blank value is passed instead of an empty list, so that `text` decides.
    return EvaluateConditionText(*parser_, CJuxValue(), text, strings.empty() ? CJuxValue() : list,
                                 result_);
  }

  bool result_ = false;
  EventLogFile log_;
};

enum class Outcome { kTrue, kFalse, kFailed };

struct ConditionCase {
  const char* text;
  Outcome outcome;
  // The cache must grow by one for such a row, even when the text does not parse; for the others
  // it must not grow.
  bool kernel;  // evaluated through the expression cache
};

// The prefix is matched exactly: lower case or a leading space sends the text to the step
// language, where it fails. In a step-language list the last value decides, so "1, 0" is false and
// "0, 1" is true.
TEST_F(ConditionTest, TextsDecideAsKernelOrStepLanguage) {
  const ConditionCase cases[] = {
      {"BOOLEAN(1 = 1)", Outcome::kTrue, true},
      {"BOOLEAN(1 = 2)", Outcome::kFalse, true},
      {"BOOLEAN(1 +", Outcome::kFailed, true},
      {"BOOLEAN(1 / 0)", Outcome::kFailed, true},
      {"boolean(1 = 1)", Outcome::kFailed, false},
      {" BOOLEAN(1 = 1)", Outcome::kFailed, false},
      {"", Outcome::kFalse, false},
      {"1 == 1", Outcome::kTrue, false},
      {"1, 0", Outcome::kFalse, false},
      {"0, 1", Outcome::kTrue, false},
      {"null", Outcome::kFalse, false},
      {"app", Outcome::kFailed, false},
      {"x y", Outcome::kFailed, false},
  };
  for (const ConditionCase& c : cases) {
    const std::uint32_t before = GetExpressionCache()->Count();
    const HRESULT hr = Evaluate(c.text);
    EXPECT_EQ(FAILED(hr), c.outcome == Outcome::kFailed) << c.text;
    EXPECT_EQ(result_, c.outcome == Outcome::kTrue) << c.text;
    // Holds only while each kernel text is new to the cache: a text looked up before would add 0
    // instead of 1.
    EXPECT_EQ(GetExpressionCache()->Count() - before, c.kernel ? 1u : 0u) << c.text;
  }
}

// Steps make a new parser for every condition: the text must still be read
// once per thread, and its program must see each run's parameters.
TEST_F(ConditionTest, AStepLanguageConditionIsCompiledOnceAndRunWithTheCurrentValues) {
  const char* text = "limit > 2 && limit < 10";
  const std::size_t before = GetEngineCache<JseProgramCache>()->Count();
  for (const std::int64_t limit : {3, 12, 5}) {
    variables_.SetEntryValue("limit", JuxLib::CJuxInteger::FromInt64(limit));
    JseParser parser(transaction_, variables_, CJuxValue(), CJuxValue());
    // Starts as the wrong answer for each limit: 3 and 5 start false and must become true, 12
    // starts true and must become false.
    bool out = limit > 5;
    EXPECT_EQ(EvaluateConditionText(parser, CJuxValue(), text, CJuxValue(), out), S_OK);
    EXPECT_EQ(out, limit < 10) << limit;
    // The first pass adds the program; the later two must find it, although each has a new parser.
    EXPECT_EQ(GetEngineCache<JseProgramCache>()->Count() - before, 1u) << limit;
  }
}

TEST_F(ConditionTest, StepLanguageFailuresAreReported) {
  EXPECT_TRUE(FAILED(Evaluate("x y")));
  // rfind with position 0 matches only at the start, so this checks the beginning of the message.
  EXPECT_EQ(LastError(journal_).rfind("parser error: <EOF> expected", 0), 0u)
      << LastError(journal_);
  // This text can be read, unlike "x y"; it fails because its value does not become a bool.
  EXPECT_TRUE(FAILED(Evaluate("app")));
  EXPECT_NE(LastError(journal_).find("bool"), std::string::npos) << LastError(journal_);
}

TEST_F(ConditionTest, ExpressionLinesReplaceTheText) {
  // The text "0" alone would be false, so a true result shows that the lines were used.
  EXPECT_EQ(Evaluate("0", {"BOOLEAN(1 =", "1)"}), S_OK);
  EXPECT_TRUE(result_);
  // The lines are joined with a newline to form the cache key; the one use counted is the
  // evaluation above.
  EXPECT_EQ(GetExpressionCache()->Lookup("BOOLEAN(1 =\n1)").use_count(), 1u);
}

TEST_F(ConditionTest, OnlyEvaluationFailuresAreLogged) {
  // A text that does not parse fails before any evaluation and leaves no record; the division by
  // zero parses and fails only when run.
  EXPECT_TRUE(FAILED(Evaluate("BOOLEAN(1 +")));
  EXPECT_TRUE(log_.Records().empty());
  EXPECT_TRUE(FAILED(Evaluate("BOOLEAN(1 / 0)")));
  const std::vector<nlohmann::json> records = log_.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["id"], 108);
  EXPECT_EQ(records[0]["message"], "Error evaluating condition expression");
}

// No this-object is given to the first two calls, so juxobj must come from the entry "sys_object"
// of the global scope, while LOCAL reads the other dictionary.
TEST_F(ConditionTest, KernelConditionsSeeTheScopesAndTheContextObject) {
  variables_.SetEntryValue("sys_object", Object(kApp));
  JuxLib::CJuxDictionary local = JuxLib::CJuxRuntime::CreateDictionary();
  local.SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(3));
  const char* text = "BOOLEAN(juxobj.objname = 'app' && LOCAL.count > 2)";
  bool out = false;
  EXPECT_EQ(EvaluateConditionTextCached(transaction_, local, variables_, CJuxValue(), text, out),
            S_OK);
  EXPECT_TRUE(out);

  const JuxLib::CJuxExpression expression = JuxLib::CJuxExpression::Parse(text, 2);
  // Reset so that the true answer cannot be left over from the cached call.
  out = false;
  EXPECT_EQ(
      EvaluateConditionWithScope(transaction_, local, variables_, CJuxValue(), expression, out),
      S_OK);
  EXPECT_TRUE(out);
  // The explicit this-object takes precedence over "sys_object", and its name is not 'app'. Here
  // `out` is still true from the call before, so false must have been written.
  EXPECT_EQ(EvaluateConditionExpression(transaction_, local, variables_, Object(kPane), CJuxValue(),
                                        expression, out),
            S_OK);
  EXPECT_FALSE(out);
}

TEST_F(ConditionTest, AnExpressionThatDidNotParseAnswersItsStatusAndFalse) {
  const JuxLib::CJuxExpression expression = JuxLib::CJuxExpression::Parse("(1 +", 2);
  bool out = true;
  EXPECT_EQ(EvaluateConditionExpression(transaction_, CJuxValue(), variables_, CJuxValue(),
                                        CJuxValue(), expression, out),
            expression.GetStatus());
  EXPECT_TRUE(FAILED(expression.GetStatus()));
  EXPECT_FALSE(out);
  // An empty text succeeds without touching `out` in this function, whereas EvaluateConditionText
  // answers false for it.
  out = true;
  EXPECT_EQ(
      EvaluateConditionTextCached(transaction_, CJuxValue(), variables_, CJuxValue(), "", out),
      S_OK);
  EXPECT_TRUE(out);
}

}  // namespace
