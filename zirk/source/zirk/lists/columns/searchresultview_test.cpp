/*
 * Runs the search-result check against objects of both sorts and several branch expressions, and
 * reads the flags back from the context. The fixture adds one search-result object and an empty
 * variable dictionary to the evaluation setup.
 */
#include "lists/columns/searchresultview.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

class SearchResultViewTest : public EvaluationTest {
 protected:
  static constexpr JuxLib::ObjectId kFound = JuxLib::MakeId(500, 7650);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kFound, JuxId_SearchResult, "found");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  }
};

// The cases cross the two flags to show that neither depends on the other. "SEARCHRESULT:x" lacks
// the "_ADD" part and must not match.
TEST_F(SearchResultViewTest, TheObjectsClassAndTheBranchExpressionSetTheTwoFlags) {
  const JuxLib::CJuxValue add = Text("run SEARCHRESULT_ADD:JUX.1.500.1.700");
  const struct {
    JuxLib::ObjectId object;
    JuxLib::CJuxValue branch_expression;
    bool search_result;
    bool adds;
  } cases[] = {
      {kFound, add, true, true},
      {kFound, Text("SEARCHRESULT:x"), true, false},
      {Documents::kLetterObject, add, false, true},
      {Documents::kLetterObject, JuxLib::CJuxValue(), false, false},
      {kFound, Objects({kOne}), true, false},
  };
  for (const auto& c : cases) {
    JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(context_.variables);
    // The cases share one dictionary, so the variable of the previous case has to go before a case
    // that has none.
    variables.ClearEntry("sys_branchexpr");
    if (JuxLib::HasValue(c.branch_expression)) {
      variables.SetEntryValue("sys_branchexpr", c.branch_expression);
    }
    context_.object = Object(c.object);
    // Set to true so that a false answer proves the flag was written.
    context_.add_to_search_result = true;
    EXPECT_EQ(CheckSearchResultView(context_), c.search_result);
    EXPECT_EQ(context_.search_result, c.search_result);
    EXPECT_EQ(context_.add_to_search_result, c.adds);
  }
}

// Both texts would match on their own, so the type of the value alone decides.
TEST_F(SearchResultViewTest, AListInTheBranchExpressionAddsNothing) {
  JuxLib::CJuxValueArray texts;
  texts.Append(Text("SEARCHRESULT_ADD:a"));
  texts.Append(Text("SEARCHRESULT_ADD:b"));
  JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntry("sys_branchexpr", texts);
  context_.object = Object(kFound);
  CheckSearchResultView(context_);
  EXPECT_FALSE(context_.add_to_search_result);
}

}  // namespace
