/*
 * Posts a text against a table of scope expressions and checks the result code, the unchanged text
 * and the error report written for it. The fixture adds one scripted failing action to the
 * evaluation fixture, and the reports are read back from the journal. The journal keeps growing
 * during a test, so a case is judged by how many reports it added.
 */
#include "viewtree/evaluation/scopevalidation.h"

#include "juxlib/action.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class ScopeValidationTest : public EvaluationTest {
 protected:
  // The expression juxobj.JUX.1.500.1.720() in the table names this object, so the two numbers
  // here and that text must change together.
  static constexpr JuxLib::ObjectId kFailing = JuxLib::MakeId(500, 720);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kFailing, JuxLib::Meta::Sys(432), "failing");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(kFailing, [](JuxLib::ActionContext&) { return E_FAIL; });
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The texts of the LogError events "ValidateScope" sent.
  std::vector<std::string> Reports() const {
    std::vector<std::string> texts;
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      // Lines of other events are passed over; an event 224 with another first parameter fails the
      // test instead of being skipped.
      if (line["event"] != 224) continue;
      EXPECT_EQ(line["params"][0], "ValidateScope");
      texts.push_back(line["params"][1]);
    }
    return texts;
  }
};

TEST_F(ScopeValidationTest, AResultThatIsNotBooleanTrueRefusesThePostedValue) {
  constexpr char kMismatch[] = " - Expression Result:";
  enum Outcome { kAccepted, kInvalid, kFailed };
  struct Case {
    const char* expression;
    Outcome outcome;
    bool reported;
    bool mismatch;
  } cases[] = {
      {"value = 'posted'", kAccepted, false, false},
      {"value = 'other'", kInvalid, true, false},
      {"'a text'", kInvalid, true, true},
      {"[]", kInvalid, true, true},
      // E_FAIL is accepted after its report: an action's, and the kernel's
      // for a failed evaluation.
      {"juxobj.JUX.1.500.1.720()", kAccepted, true, false},
      {"1 / 0", kAccepted, true, false},
  };
  const HRESULT invalid = JuxLib::GetErrorCode(JuxId_ErrInvalidValue);
  for (const Case& c : cases) {
    item_.scope_expression = Parse(c.expression);
    const CJuxValue posted = Text("posted");
    const std::size_t before = Reports().size();
    ScopeValidation validation;
    ValidateScopeExpression(validation, context_, context_.transaction, item_, CJuxValue(), posted,
                            Object(Documents::kTitle));
    // A code other than the two known ones becomes kFailed, which no case expects, so E_FAIL
    // handed back unchanged would fail the test.
    const Outcome outcome = validation.result == S_OK      ? kAccepted
                            : validation.result == invalid ? kInvalid
                                                           : kFailed;
    EXPECT_EQ(outcome, c.outcome) << c.expression;
    EXPECT_EQ(TextOf(posted), "posted");
    const std::vector<std::string> reports = Reports();
    // This stops the test on a wrong count, since back() below needs at least one report.
    ASSERT_EQ(reports.size() - before, c.reported ? 1u : 0u) << c.expression;
    if (!c.reported) continue;
    // A comparison that yields boolean false, as with 'other', is refused without this marker; a
    // text or an empty list is no boolean and carries it.
    EXPECT_EQ(reports.back().find(kMismatch) != std::string::npos, c.mismatch)
        << c.expression << ": " << reports.back();
    if (c.outcome == kInvalid) {
      EXPECT_EQ(reports.back().rfind("Invalid value for title", 0), 0u) << reports.back();
    }
  }
}

TEST_F(ScopeValidationTest, AnItemWithoutScopeExpressionAcceptsEverything) {
  ScopeValidation validation;
  // Starting from E_FAIL shows that the call itself writes S_OK, which is also the default of the
  // struct.
  validation.result = E_FAIL;
  ValidateScopeExpression(validation, context_, context_.transaction, item_, CJuxValue(),
                          Text("posted"), Object(Documents::kTitle));
  EXPECT_EQ(validation.result, S_OK);
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
