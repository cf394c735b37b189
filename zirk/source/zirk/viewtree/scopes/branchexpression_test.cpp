/*
 * Evaluates a real parsed expression and observes it from the action it calls. The scripted action
 * notes the id of its target, which tells which dictionary supplied "sys_object", and answers
 * `answer_`, which becomes the result of the evaluation. The tests fill the current and the
 * fallback dictionary, evaluate with or without copying, and then look at what is left in the
 * fallback one.
 */
#include "viewtree/scopes/branchexpression.h"

#include "juxlib/action.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The item's branch expression calls the form action on "sys_object"; the
// action records the object it was called on and answers `answer_`.
class BranchExpressionTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ActionRegistry::Get().Reset();
    // The script captures the fixture and reads `answer_` at each call, so a test may change the
    // answer after SetUp.
    JuxLib::ActionRegistry::Get().Script(JuxId_DetermineForm, [this](JuxLib::ActionContext& call) {
      called_on_.push_back(call.target.GetID());
      return answer_;
    });
    item_.branch_expression = Parse("sys_object.JUX.1.1.1.13422()");
    context_.current_value = Object(Documents::kLetterObject);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  CJuxDictionary Local() const { return CJuxDictionary::FromValue(context_.current_dictionary); }
  CJuxDictionary Fallback() const {
    return CJuxDictionary::FromValue(context_.fallback_dictionary);
  }
  // The dictionary is passed by value but refers to the same entries, so the write reaches the
  // context's dictionary.
  static void Put(CJuxDictionary dictionary, const char* name, JuxLib::ObjectId id) {
    ASSERT_EQ(dictionary.SetEntryValue(name, Object(id)), S_OK);
  }
  static JuxLib::ObjectId ObjectIn(const CJuxDictionary& dictionary, const char* name) {
    return CJuxObject::FromValue(dictionary.GetEntryValue(name)).GetID();
  }

  // The record ends with this function, and its guard with it, so the path variables of one
  // evaluation do not last into the next.
  HRESULT Evaluate(bool copy) {
    BranchExpressionResult record;
    EvaluateBranchExpression(record, context_, context_.transaction, item_, CJuxValue(),
                             CJuxValue(), copy);
    return record.result;
  }

  std::vector<std::int64_t> called_on_;
  HRESULT answer_ = S_OK;
};

TEST_F(BranchExpressionTest, AnItemWithoutABranchExpressionCallsNothing) {
  item_.branch_expression = JuxLib::CJuxExpression();
  BranchExpressionResult record;
  // Starts with a failure, so that S_OK below proves the result was written although nothing was
  // evaluated.
  record.result = E_UNEXPECTED;
  EvaluateBranchExpression(record, context_, context_.transaction, item_, CJuxValue(), CJuxValue(),
                           true);
  EXPECT_EQ(record.result, S_OK);
  EXPECT_FALSE(record.guard.set);
  EXPECT_TRUE(called_on_.empty());
}

TEST_F(BranchExpressionTest, TheExpressionSeesTheBranchVariablesOfTheDictionaryChosen) {
  const JuxLib::ObjectId kLetter = Documents::kLetterObject;
  const JuxLib::ObjectId kFolder = Documents::kFolderObject;
  const struct {
    const char* what;
    bool copy;
    JuxLib::ObjectId local_object;  // 0: the local dictionary stays empty
    JuxLib::ObjectId fallback_object;
    JuxLib::ObjectId seen;
  } cases[] = {
      {"copy off: the local dictionary", false, kFolder, kLetter, kFolder},
      {"copy off, empty local dictionary: the fallback one", false, 0, kLetter, kLetter},
      {"copy on: the local variables copied into the fallback dictionary", true, kFolder, kLetter,
       kFolder},
      {"copy on, empty local dictionary: the fallback one left in place", true, 0, kLetter,
       kLetter},
  };
  for (const auto& c : cases) {
    // Both are new for each case, because variables copied by an earlier case would stay in the
    // fallback dictionary.
    context_.current_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    context_.fallback_dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    if (c.local_object != 0) Put(Local(), "sys_object", c.local_object);
    Put(Fallback(), "sys_object", c.fallback_object);
    called_on_.clear();
    EXPECT_EQ(Evaluate(c.copy), S_OK) << c.what;
    // Exactly one call, on the expected object; a second evaluation would add another id.
    EXPECT_EQ(called_on_, std::vector<std::int64_t>{Object(c.seen).GetID()}) << c.what;
    // In the third case the action saw the folder in this very dictionary, and the letter is back
    // afterwards.
    EXPECT_EQ(ObjectIn(Fallback(), "sys_object"), Object(c.fallback_object).GetID())
        << c.what << ": the fallback's object is what it was";
  }
}

TEST_F(BranchExpressionTest, CopiedVariablesStayAndAnEmptyViewIsRemoved) {
  Put(Local(), "sys_object", Documents::kFolderObject);
  Put(Local(), "sys_view", Documents::kFolderObject);
  ASSERT_EQ(Local().SetEntryValue("sys_branchfield", Text("title")), S_OK);
  Put(Fallback(), "sys_object", Documents::kLetterObject);
  EXPECT_EQ(Evaluate(true), S_OK);
  EXPECT_EQ(ObjectIn(Fallback(), "sys_object"), Object(Documents::kLetterObject).GetID());
  // During the evaluation the entry held the folder copied from the local dictionary; with no
  // earlier view to put back, the entry is cleared.
  EXPECT_FALSE(Fallback().TestEntry("sys_view")) << "it had no view before";
  // Not among the entries that are put back, so the copied value remains.
  EXPECT_EQ(EntryText(Fallback(), "sys_branchfield"), "title");
  // The local dictionary has no such variable, so the copy wrote an empty one, and the entry
  // exists.
  EXPECT_TRUE(Fallback().TestEntry("sys_branchindex")) << "a missing variable copied empty";

  // The same evaluation again, now with an earlier view to put back.
  Put(Fallback(), "sys_view", Documents::kLetterObject);
  EXPECT_EQ(Evaluate(true), S_OK);
  EXPECT_EQ(ObjectIn(Fallback(), "sys_view"), Object(Documents::kLetterObject).GetID())
      << "a view it had comes back";
}

TEST_F(BranchExpressionTest, EFailCountsAsSuccessAndOtherFailuresAreAnswered) {
  Put(Local(), "sys_object", Documents::kLetterObject);
  // The action's answer comes back as the evaluation's result, where this one code is turned into
  // S_OK.
  answer_ = E_FAIL;
  EXPECT_EQ(Evaluate(false), S_OK);
  answer_ = E_ACCESSDENIED;
  EXPECT_EQ(Evaluate(false), E_ACCESSDENIED);
  // The local dictionary has no view, so the copy empties this entry for the evaluation and only
  // the restoring brings the folder back.
  Put(Fallback(), "sys_view", Documents::kFolderObject);
  EXPECT_EQ(Evaluate(true), E_ACCESSDENIED);
  EXPECT_EQ(ObjectIn(Fallback(), "sys_view"), Object(Documents::kFolderObject).GetID())
      << "restored after a failure too";
}

}  // namespace
