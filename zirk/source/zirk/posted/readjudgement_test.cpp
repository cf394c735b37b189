/*
 * Tests the two halves of read-error handling: recording errors into a ReadErrorLists, and judging
 * the filled lists. The first two tests look only at what the lists hold after each record; the
 * last two pass them on to JudgeReadErrors. The state dictionary, new for each test, carries
 * "sys_warnings" from one judgement to the next, so the order of the judge calls in the warning
 * test matters.
 */
#include "posted/readjudgement.h"

#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/result.h"
#include "viewcache/readerrors.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class ReadJudgementTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    state_ = JuxLib::CJuxRuntime::CreateDictionary();
  }
  // A warning line the kernel left, of text `text`.
  static CJuxValue Line(const char* text) {
    JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(*JuxRef_TxMessage());
    EXPECT_EQ(line.SetAttributeValue(Object(JuxId_txmessagetext), Text(text)), S_OK);
    return line;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    const JuxLib::CJuxValueArray list =
        JuxLib::CJuxValueArray::FromValue(state_.GetEntry("sys_warnings"));
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) texts.push_back(TextOf(list[i]));
    return texts;
  }
  // Raising leaves a pending kernel error besides the returned code; a test that looks for an
  // error raised later has to clear this one first.
  static HRESULT Refusal() {
    return JuxLib::RaiseKernelError(JuxLib::Meta::kErrNoReadAccess, {"letter"});
  }

  JuxLib::CJuxDictionary state_;
};

TEST_F(ReadJudgementTest, DuplicatesAreErrorsOfTheSameOrALowerFieldByWholeIndexParts) {
  struct Step {
    const char* field;
    std::int32_t code;
    bool recorded;
  };
  // A recorded error suppresses a later error at its own field or at one above it. After "3_1_0",
  // "3_1" is dropped; after "3_12", "3_1" is kept, since the parts 12 and 1 differ although the
  // text is a prefix. A warning is kept beside an error of the same field, and "" lies above every
  // field. Downwards nothing is suppressed: "4_0" is kept after "4".
  const std::vector<std::vector<Step>> sequences = {
      {{"3_1_0", kReadErrorCode, true}, {"3_1", kReadErrorCode, false}},
      {{"3_12", kReadErrorCode, true},
       {"3_1", kReadErrorCode, true},
       {"3_12", kReadWarningCode, true},
       {"3_12", kReadErrorCode, false},
       {"", kReadErrorCode, false}},
      {{"4", kReadErrorCode, true}, {"41", kReadErrorCode, true}, {"4_0", kReadErrorCode, true}},
  };
  for (const std::vector<Step>& steps : sequences) {
    // New lists for each sequence, or the errors of one would suppress those of the next.
    ReadErrorLists errors;
    for (const Step& step : steps) {
      const std::uint32_t before = errors.Count();
      RecordReadError(errors, E_FAIL, step.field, std::nullopt, step.code);
      EXPECT_EQ(errors.Count(), before + (step.recorded ? 1 : 0)) << step.field << " " << step.code;
    }
    EXPECT_EQ(errors.details.size(), errors.Count()) << "the lists stay in step";
  }
}

TEST_F(ReadJudgementTest, ARecordTakesTheErrorsTextAndReferenceIntoTheListsPresent) {
  ReadErrorLists errors;
  RecordReadError(errors, Refusal(), "3_0", ReadErrorDetail{2, 7, "x"}, kReadErrorCode);
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_FALSE(TextOf(errors.error_texts[0]).empty());
  EXPECT_FALSE(TextOf(errors.error_references[0]).empty());
  ASSERT_TRUE(errors.details[0].has_value());
  EXPECT_EQ(errors.details[0]->second, 7);

  // Without the names list there is nothing to compare a field with, so the second error at "3_0"
  // is kept: the texts grow from 1 to 3 while the names stay at 1.
  errors.present &= ~ReadErrorLists::kFieldNames;
  RecordReadError(errors, E_FAIL, "3_0", std::nullopt, kReadErrorCode);
  RecordReadErrorLine(errors, Line("Check the date"), "3_0", std::nullopt, kReadWarningCode);
  EXPECT_EQ(errors.field_names.GetCount(), 1u) << "detached: no name, no suppression";
  EXPECT_EQ(errors.error_texts.GetCount(), 3u);
  EXPECT_EQ(errors.codes.GetCount(), 3u);
  EXPECT_TRUE(HasReadErrorText(errors, "Check the date"));
  EXPECT_EQ(TextOf(errors.error_references[2]), "") << "a line without error object";
}

TEST_F(ReadJudgementTest, WarningsShowTheViewOnceAndPassWhenPostedAgain) {
  ReadErrorLists errors;
  RecordReadErrorLine(errors, Line("Check the date"), "2_0", std::nullopt, kReadWarningCode);
  ReadJudgement first = JudgeReadErrors(errors, state_, 0, false, false);
  EXPECT_TRUE(first.show_again);
  EXPECT_FALSE(first.clean);
  EXPECT_EQ(first.status, S_OK);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Check the date"});

  // The same lists again: the first judgement stored the text in "sys_warnings", so it now counts
  // as seen.
  const ReadJudgement second = JudgeReadErrors(errors, state_, 0, false, false);
  EXPECT_FALSE(second.show_again) << "all seen";
  EXPECT_TRUE(second.clean);
  EXPECT_TRUE(JudgeReadErrors(errors, state_, 0, false, true).show_again) << "forced";

  RecordReadErrorLine(errors, Line("Check the sum"), "2_1", std::nullopt, kReadWarningCode);
  EXPECT_TRUE(JudgeReadErrors(errors, state_, 0, false, false).show_again) << "one new text";
  // The stored list is replaced, not extended, so the date warning appears once.
  EXPECT_EQ(Warnings(), (std::vector<std::string>{"Check the date", "Check the sum"}));
}

TEST_F(ReadJudgementTest, AFieldErrorShowsTheViewAndOneWithoutFieldFailsTheRead) {
  const struct {
    const char* what;
    const char* field;
    std::uint8_t mode;
    bool row_without_path;
    bool fails;
    bool show_again;
    bool clean;
  } cases[] = {
      {"a field error", "3_1", 0, false, false, true, false},
      {"a view error", "", 0, false, true, true, false},
      {"a row with a path fails on any error", "3_1", 1, false, true, true, false},
      {"a row without path shows a field error", "3_1", 1, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadErrorLists errors;
    RecordReadError(errors, Refusal(), c.field, std::nullopt, kReadErrorCode);
    // Drops the error Refusal raised, so the object checked below must come from the recorded
    // reference.
    JuxLib::ClearKernelError();
    const ReadJudgement judged = JudgeReadErrors(errors, state_, c.mode, c.row_without_path, false);
    EXPECT_EQ(FAILED(judged.status), c.fails);
    EXPECT_EQ(judged.show_again, c.show_again);
    EXPECT_EQ(judged.clean, c.clean);
    if (c.fails) {
      EXPECT_TRUE(JuxLib::CJuxResult::GetError(judged.status) ==
                  Object(JuxLib::Meta::kErrNoReadAccess))
          << "the recorded error object";
    }
  }
  // Empty lists leave nothing to judge, and the read ends clean.
  ReadErrorLists none;
  const ReadJudgement clean = JudgeReadErrors(none, state_, 0, false, false);
  EXPECT_TRUE(clean.clean);
  EXPECT_FALSE(clean.show_again);
}

}  // namespace
