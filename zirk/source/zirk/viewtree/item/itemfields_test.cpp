#include "viewtree/scopes/queryterms.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/recordingfieldcontrol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

const std::string kOpen = "open Go f0 i: l: k:G/2";

// An item with one branch "Go" (key G) whose value and search fields go to
// a flat view and an item control that record, while the context's
// enclosing scope holds the fixture's own branch writer.
class ItemFieldsTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    flat_view_.state = 0;
    flat_view_.writer = ComPtr<IFlatViewWriter>(&control_);
    flat_view_.template_branch = ComPtr<ITemplateBranch>(&control_);
    item_.control_writer.state = 0;
    item_.control_writer.view_value = ComPtr<IViewValue>(&control_);
    item_.control_writer.view_query = ComPtr<IViewQuery>(&control_);
    auto* branch = new TemplateBranch;
    branch->text.kind = 5001;
    branch->text.caption = AnsiStr("Go");
    branch->text.access_key = AnsiStr("G");
    branch->text.key_modifiers = 2;
    ASSERT_TRUE(item_.application_branches.Append(branch));
    item_.reference_path = AnsiStr("pages");
    query_.attribute_texts = {"pages"};
    query_.conditions = {"= 3"};
  }

  HRESULT WriteValue(HRESULT state = S_OK) {
    return item_.WriteValueField(context_, flat_view_, 0, Text("v"), state);
  }
  HRESULT WriteSearch(HRESULT state = S_OK) {
    return item_.WriteSearchField(context_, flat_view_, 0, query_, state);
  }

  RecordingFieldControl control_;
  VCFlatViewWriter flat_view_;
  QueryTextTerms query_;
  TemplateBranchEntry own_entry_;
};

TEST_F(ItemFieldsTest, TheValueFieldWritesTheBranchesThenTheValue) {
  const struct {
    const char* name;
    std::int64_t value_kind;
    CJuxValue fixed;
    bool list_entry;
    bool own_entry;
    Calls calls;
  } cases[] = {
      {"through the item's control",
       0,
       CJuxValue(),
       false,
       false,
       {kOpen, "end f0", "begin |", "value", "close |0"}},
      {"value kind 4 flags the end",
       4,
       CJuxValue(),
       false,
       false,
       {kOpen, "end f0", "begin |", "value", "close |1"}},
      {"a fixed text in place of the value",
       0,
       Text("fixed"),
       false,
       false,
       {kOpen, "end f0", "begin |", "close fixed|0"}},
      {"a fixed value without text writes no value",
       0,
       JuxLib::CJuxInteger::FromInt64(5),
       false,
       false,
       {kOpen, "end f0"}},
      {"a list item without entries of its own writes no branches",
       0,
       CJuxValue(),
       true,
       false,
       {"begin |", "value", "close |0"}},
      {"a list item with entries of its own does",
       0,
       CJuxValue(),
       true,
       true,
       {kOpen, "end f0", "begin |", "value", "close |0"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    item_.value_kind = c.value_kind;
    item_.fixed_value = c.fixed;
    if (!JuxLib::HasValue(c.fixed)) JuxLib::SetStatusValue(item_.fixed_value, S_FALSE);
    item_.list_entry = c.list_entry;
    item_.own_entries.Clear();
    if (c.own_entry) {
      ASSERT_TRUE(item_.own_entries.Append(&own_entry_));
    }
    EXPECT_EQ(WriteValue(), S_OK) << c.name;
    EXPECT_EQ(control_.calls, c.calls) << c.name;
  }
  EXPECT_EQ(context_.current_template_branch, &writer_) << "the enclosing scope is back";
  EXPECT_TRUE(writer_.calls.empty());
}

TEST_F(ItemFieldsTest, TheSearchFieldWritesTheBranchesThenTheConditionOrTheFixedText) {
  ASSERT_EQ(WriteSearch(), S_OK);
  EXPECT_EQ(control_.calls,
            (Calls{kOpen, "end f0", "begin null|null", "query = 3", "close null|0"}));
  control_.calls.clear();
  item_.fixed_value = Text("fixed");
  ASSERT_EQ(WriteSearch(), S_OK);
  EXPECT_EQ(control_.calls, (Calls{kOpen, "end f0", "begin null|null", "close fixed|0"}));
}

TEST_F(ItemFieldsTest, AFailedLoadWritesNoField) {
  EXPECT_EQ(WriteValue(E_FAIL), S_OK);
  EXPECT_EQ(WriteSearch(E_FAIL), S_OK);
  EXPECT_TRUE(control_.calls.empty());
  EXPECT_TRUE(writer_.calls.empty());
}

TEST_F(ItemFieldsTest, EachFailureOfAStepReachesTheCaller) {
  const struct {
    const char* failing;
    bool search;
    Calls calls;
    HRESULT result = E_ACCESSDENIED;
  } cases[] = {
      {"open", false, {kOpen}},
      {"end", false, {kOpen, "end f0"}},
      {"begin", false, {kOpen, "end f0", "begin |"}},
      // The value's own control failing leaves the value out, traced.
      {"value", false, {kOpen, "end f0", "begin |", "value", "close |0"}, S_OK},
      {"close", false, {kOpen, "end f0", "begin |", "value", "close |0"}},
      {"open", true, {kOpen}},
      {"begin", true, {kOpen, "end f0", "begin null|null"}},
      {"close", true, {kOpen, "end f0", "begin null|null", "query = 3", "close null|0"}},
  };
  for (const auto& c : cases) {
    control_.calls.clear();
    control_.failures = {{c.failing, E_ACCESSDENIED}};
    EXPECT_EQ(c.search ? WriteSearch() : WriteValue(), c.result)
        << c.failing << (c.search ? " (search)" : "");
    EXPECT_EQ(control_.calls, c.calls) << c.failing << (c.search ? " (search)" : "");
    EXPECT_EQ(item_.open_branch, nullptr) << c.failing;
  }
}

TEST_F(ItemFieldsTest, WithoutTheFlatViewsBranchInterfaceTheEnclosingScopeWritesTheBranches) {
  flat_view_.template_branch.Reset();
  ASSERT_EQ(WriteValue(), S_OK);
  ASSERT_EQ(writer_.calls.size(), 2u);
  EXPECT_EQ(writer_.calls[0].op, "write");
  EXPECT_EQ(writer_.calls[0].caption, "Go");
  EXPECT_EQ(writer_.calls[1].op, "end");
  EXPECT_EQ(control_.calls, (Calls{"begin |", "value", "close |0"}));

  control_.calls.clear();
  context_.current_template_branch = nullptr;
  EXPECT_TRUE(FAILED(WriteValue())) << "no scope has one";
  EXPECT_TRUE(control_.calls.empty());
  EXPECT_EQ(EngineErrors(), std::vector<std::string>{"template branch interface is not available"});
}

}  // namespace
