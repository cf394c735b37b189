/*
 * Tests the comparison of the setting by itself, then the gate when closed and when open. The gate
 * keeps its first answer, so the two gate tests need separate processes, and each prepares the
 * environment before its first IsSafeExpression call.
 */
#include "language/expressions/safeexpression.h"

#include "h/testdata/telemetryjournal.h"
#include "language/testing/eventlogfile.h"
#include "language/testing/jsetest.h"

#include <gtest/gtest.h>

namespace {

TEST(SafeExpressionTest, OnlyTrueInAnyCaseEnablesRequestExpressions) {
  struct Case {
    const char* setting;
    bool enabled;
  };
  // " true" shows that blanks are not trimmed; "truex" and "tru" show that neither a longer nor a
  // shorter text passes.
  for (const Case& c : {Case{"true", true}, Case{"TRUE", true}, Case{"tRuE", true}, Case{"", false},
                        Case{"yes", false}, Case{"1", false}, Case{" true", false},
                        Case{"truex", false}, Case{"tru", false}}) {
    EXPECT_EQ(EnablesRequestExpressions(c.setting), c.enabled) << c.setting;
  }
}

// The setting is read once per process: each test sees only its own.
TEST(SafeExpressionTest, WithoutTheSettingRequestExpressionsAreRefused) {
  TelemetryJournal journal;
  EventLogFile log;
  unsetenv("OVTZIRK_EVALEXPR_ENABLED");
  WytGuiBase::ResetEnvForTesting();
  EXPECT_TRUE(FAILED(IsSafeExpression("juxobj.objname")));
  EXPECT_EQ(LastError(journal),
            "The expression juxobj.objname is considered unsafe in this context.");
  // A refusal goes to the journal only; the event log records just the expressions let through.
  EXPECT_TRUE(log.Records().empty());
}

TEST(SafeExpressionTest, EnabledRequestExpressionsAreLoggedEachTime) {
  EventLogFile log;
  setenv("OVTZIRK_EVALEXPR_ENABLED", "TRUE", 1);
  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(IsSafeExpression("1 + 1"), S_OK);
  // Changing the setting later has no effect.
  unsetenv("OVTZIRK_EVALEXPR_ENABLED");
  // Even with the environment reset, the second call must succeed, which shows that the gate holds
  // its own answer.
  WytGuiBase::ResetEnvForTesting();
  EXPECT_EQ(IsSafeExpression("2 + 2"), S_OK);
  const std::vector<nlohmann::json> records = log.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["details"]["expression"], "1 + 1");
  EXPECT_EQ(records[1]["details"]["expression"], "2 + 2");
}

}  // namespace
