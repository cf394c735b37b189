// The client event of a posted view walked from its page to the item its
// index path names, in process over the recording controls: which command
// reaches the item's control, which rewrites the item, what "sys_value"
// stores, and when the change expression runs.
#include "posted/clientevent.h"

#include "generation/testing/recordingregistry.h"
#include "posted/testing/postedviewtest.h"
#include "viewcache/zoomstate.h"
#include "viewtree/controldefinitions/controldefinitionqueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Three items on the page, each with a control of its own class: the first
// excluded, so that the index 1 names the third.
constexpr const char* kExcluded = "RIDUZI.XMLTask";
constexpr const char* kFirst = "RIDUZI.XMLBase";
constexpr const char* kSecond = "RIDUZI.XMLMenubar";

class ClientEventTest : public PostedViewTest {
 protected:
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }

  void SetUp() override {
    PostedViewTest::SetUp();
    AddItem(kExcluded)->excluded = true;
    AddItem(kFirst);
    second_ = AddItem(kSecond);
    controls_.Clear();
  }

  Item* AddItem(const char* prog_id) {
    Item* item = TitleItem();
    auto definition = std::make_unique<ControlDefinition>();
    definition->prog_id = WytGuiBase::AnsiStr(prog_id);
    definition->options.Append(JuxLib::CJuxInteger::FromInt64(ControlDefinition::kValueControl));
    QueueControlEntry(item->control_writer, item->control_definitions, std::move(definition),
                      false);
    page_.items.Append(item);
    return item;
  }

  HRESULT Post(const char* command, std::int64_t code, std::vector<std::int64_t> path = {1}) {
    result_.command = JuxLib::CJuxString::FromCStr(command);
    result_.code = JuxLib::CJuxInteger::FromInt64(code);
    CJuxValueArray indices;
    for (const std::int64_t index : path) indices.Append(JuxLib::CJuxInteger::FromInt64(index));
    result_.branch_index = indices;
    EXPECT_EQ(JuxLib::CJuxDictionary::FromValue(context_.variables)
                  .SetEntryValue("sys_branchexpr", result_.command),
              S_OK);
    context_.index_count = 0;
    return page_.HandleClientEvent(context_, result_, true, false, 0, nullptr);
  }

  // The operations the controls of `prog_id` were called with, in order.
  std::vector<std::string> CallsOf(const char* prog_id) const {
    std::vector<std::string> operations;
    for (const RecordedCall& call : controls_.Calls()) {
      if (call.control == prog_id) operations.push_back(call.operation);
    }
    return operations;
  }
  static bool Holds(const std::vector<std::string>& calls, const char* operation) {
    return std::find(calls.begin(), calls.end(), operation) != calls.end();
  }
  RecordingControls controls_;
  Page page_;
  Item* second_ = nullptr;
};

TEST_F(ClientEventTest, TheCommandReachesTheControlOrRewritesTheItemItNames) {
  ASSERT_TRUE(controls_.Loaded());
  const struct {
    const char* command;
    std::int64_t code;
    bool to_control;
    bool rewritten;
  } cases[] = {
      {"IV_CALINFO", 5001, true, false},
      {"REFRESHx", 5001, false, true},
      {"CHANGE", 5001, false, true},
      {"CHANGEx", 5001, true, false},
      {"", 3, false, true},
      {"HELPx", 5001, false, false},
  };
  for (const auto& c : cases) {
    controls_.Clear();
    EXPECT_EQ(Post(c.command, c.code), S_OK) << c.command;
    const std::vector<std::string> calls = CallsOf(kSecond);
    EXPECT_EQ(Holds(calls, "HandleRequest"), c.to_control) << c.command;
    EXPECT_EQ(Holds(calls, "EditValue"), c.rewritten) << c.command;
    EXPECT_FALSE(Holds(CallsOf(kFirst), "HandleRequest")) << c.command;
    EXPECT_TRUE(CallsOf(kExcluded).empty()) << "an excluded item is not counted";
    EXPECT_EQ(context_.index_count, 0u) << "the index path's depth is put back";
  }
}

TEST_F(ClientEventTest, ARefreshOfTheScopeRewritesAfterTheControlAnswered) {
  ASSERT_EQ(JuxLib::CJuxDictionary::FromValue(context_.scope)
                .SetEntryValue("sys_refresh", JuxLib::CJuxBoolean::FromBool(true)),
            S_OK);
  EXPECT_EQ(Post("IV_CALINFO", 5001), S_OK);
  const std::vector<std::string> calls = CallsOf(kSecond);
  EXPECT_TRUE(Holds(calls, "HandleRequest"));
  EXPECT_TRUE(Holds(calls, "EditValue"));
}

TEST_F(ClientEventTest, ARequestValueIsStoredIntoTheItemAndConsumed) {
  JuxLib::CJuxDictionary request = JuxLib::CJuxDictionary::FromValue(context_.variables);
  EXPECT_EQ(Post("IV_CALINFO", 5001), S_OK);
  EXPECT_NE(Title(), "posted") << "without sys_value nothing is stored";
  const CJuxValue text = JuxLib::CJuxString::FromCStr("posted");
  ASSERT_EQ(request.SetEntry("sys_value", CJuxValueArray::FromValues(&text, 1)), S_OK);
  EXPECT_EQ(Post("IV_CALINFO", 5001), S_OK);
  EXPECT_EQ(Title(), "posted");
  EXPECT_FALSE(request.TestEntry("sys_value")) << "the entry is consumed";
}

TEST_F(ClientEventTest, AListOperationOnUniqueLinesRunsTheChangeExpressionOnlyUnderARowCode) {
  second_->multiple = true;
  second_->unique = true;
  GiveChangeExpression(*second_);
  const struct {
    const char* command;
    std::int64_t code;
    int runs;
  } cases[] = {
      {"ITEM_DEL", 5002, 1}, {"ADD", 5024, 1},       {"INSERT", 5001, 1},
      {"ITEM_DEL", 5010, 0}, {"ITEM_DELx", 5002, 0},
  };
  for (const auto& c : cases) {
    change_runs_ = 0;
    EXPECT_EQ(Post(c.command, c.code), S_OK) << c.command;
    EXPECT_EQ(change_runs_, c.runs) << c.command << " " << c.code;
  }
  second_->unique = false;
  change_runs_ = 0;
  EXPECT_EQ(Post("ITEM_DEL", 5002), S_OK);
  EXPECT_EQ(change_runs_, 0) << "lines that are not unique compare their values";
}

TEST_F(ClientEventTest, APathPastTheItemsAnswersNothingAndAUsedUpZoomListFails) {
  EXPECT_EQ(Post("IV_CALINFO", 5001, {7}), S_OK);
  EXPECT_EQ(Post("IV_CALINFO", 5001, {}), S_OK);
  EXPECT_TRUE(controls_.Calls("HandleRequest").empty());
  ZoomRecord zoom;
  ASSERT_EQ(ParseZoomPath("0_2", zoom), S_OK);
  context_.zoom = &zoom;
  EXPECT_EQ(Post("IV_CALINFO", 5001), S_OK) << "one entry left";
  EXPECT_EQ(Post("IV_CALINFO", 5001), E_FAIL) << "none left";
  context_.zoom = nullptr;
}

TEST_F(ClientEventTest, AnInPlaceCommandRunsTheItemsInPlaceEditOnTheSelectedRows) {
  std::vector<JuxLib::ObjectId> begun;
  JuxLib::ActionRegistry::Get().Script(JuxId_FilterObjectList,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  JuxLib::ActionRegistry::Get().Script(JuxId_BeginInplaceEdit, [&](JuxLib::ActionContext& call) {
    begun.push_back(call.target.GetID());
    return S_OK;
  });
  result_.selected_objects = CJuxValueArray::FromValue(Object(Documents::kLetterObject));
  EXPECT_EQ(Post("INPLACEEDIT_START|1", 5001), S_OK);
  EXPECT_EQ(begun, std::vector<JuxLib::ObjectId>{Documents::kLetterObject});
  EXPECT_FALSE(controls_.Calls("EndInplace").empty()) << "the rows are answered in place";
  EXPECT_FALSE(Holds(CallsOf(kSecond), "HandleRequest")) << "the command is not the control's";
}

TEST_F(ClientEventTest, AnInPlaceCommandForcesByItsTailReadAsTheNumberOne) {
  const struct {
    const char* text;
    const char* command;
    const char* tail;
    bool force;
  } cases[] = {
      {"INPLACEEDIT_COMMIT|1", "INPLACEEDIT_COMMIT", "1", true},
      {"INPLACEEDIT_COMMIT|01", "INPLACEEDIT_COMMIT", "01", true},
      {"INPLACEEDIT_COMMIT", "INPLACEEDIT_COMMIT", "", false},
      {"INPLACEEDIT_COMMIT|2", "INPLACEEDIT_COMMIT", "2", false},
      {"INPLACEEDIT_COMMIT|1x", "INPLACEEDIT_COMMIT", "1x", false},
      {"INPLACE_MENU|1|2", "INPLACE_MENU", "1|2", false},
  };
  for (const auto& c : cases) {
    const InplaceCommand split = SplitInplaceCommand(c.text);
    EXPECT_EQ(split.command, c.command) << c.text;
    EXPECT_EQ(split.tail, c.tail) << c.text;
    EXPECT_EQ(split.force, c.force) << c.text;
  }
}

}  // namespace
