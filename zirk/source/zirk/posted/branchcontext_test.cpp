/*
 * Fills view results by hand, runs WriteBranchContext on them and looks at the dictionary's keys
 * and the telemetry journal. The first test covers which fields are written and which events go
 * out, in order. The second runs a table of cases for the one part that depends on the code, the
 * command and the application.
 */
#include "posted/branchcontext.h"

#include "h/engineevents.h"
#include "viewcache/viewresult.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class BranchContextTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    // Puts the result into its initial state, so a test sets only the fields it is about.
    InitViewResult(result_);
    dictionary_ = JuxLib::CJuxRuntime::CreateDictionary();
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < dictionary_.GetEntryCount(); ++i) {
      keys.emplace_back(dictionary_.GetEntryKey(i).View());
    }
    // Sorted, so the expected lists in the tests have to be alphabetical and say nothing about the
    // order of the writes. That order shows only through BranchEvents.
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // The branch events sent, in order, with their values or parameters.
  std::vector<std::pair<std::uint32_t, nlohmann::json>> BranchEvents() const {
    std::vector<std::pair<std::uint32_t, nlohmann::json>> sent;
    for (const nlohmann::json& line : journal_.Lines()) {
      // Journal lines without an event number or a kind are skipped before the number is read.
      if (!line.contains("event") || !line.contains("kind")) continue;
      const std::uint32_t event = line["event"];
      // Keeps the numbers from the object event, 1001, to the expression event, 1007, and so
      // leaves out other telemetry that the fixture may have caused.
      if (event < kEventBranchObject || event > kEventBranchExpression) continue;
      sent.emplace_back(event, line.contains("values") ? line["values"] : line["params"]);
    }
    return sent;
  }
  static CJuxValue Number(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }

  ViewResult result_;
  JuxLib::CJuxDictionary dictionary_;
};

TEST_F(BranchContextTest, OnlySetFieldsAreWrittenEachWithItsEvent) {
  // The code stays at 5001 for the second call too. It has no influence there, because no branch
  // value is set.
  result_.code = Number(5001);
  EXPECT_EQ(WriteBranchContext(result_, dictionary_), S_OK);
  EXPECT_TRUE(Keys().empty()) << "a code alone writes nothing";
  EXPECT_TRUE(BranchEvents().empty());

  const JuxLib::CJuxObject letter = Object(Documents::kLetterObject);
  const JuxLib::CJuxObject folder = Object(Documents::kFolderObject);
  result_.branch_page = Number(0);
  result_.branch_index = JuxLib::CJuxValueArray::FromInteger(Number(3));
  result_.branch_field = Text("title");
  result_.command = Text("ADD");
  result_.object = letter;
  result_.view = folder;
  result_.container = folder;
  result_.selected_column = Text("c2");
  // The same dictionary can be used again, since the first call left it empty.
  ASSERT_EQ(WriteBranchContext(result_, dictionary_), S_OK);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"sys_branchexpr", "sys_branchfield",
                                              "sys_branchindex", "sys_branchpage", "sys_container",
                                              "sys_object", "sys_selcolumn", "sys_view"}));
  EXPECT_EQ(dictionary_.GetEntryValue("sys_branchpage").ToInteger(), 0) << "page 0 is set";
  const std::int64_t letter_class = letter.GetClass().GetID();
  const std::int64_t folder_class = folder.GetClass().GetID();
  // The order follows the writes and not the assignments above: the command's event comes before
  // the object's. The index and the selected column are written without an event, so eight keys go
  // with six events.
  const std::vector<std::pair<std::uint32_t, nlohmann::json>> expected = {
      {kEventBranchPage, {0}},
      {kEventBranchField, {"title"}},
      {kEventBranchExpression, {"ADD"}},
      {kEventBranchObject, {letter.GetID(), letter_class}},
      {kEventBranchView, {folder.GetID(), folder_class}},
      {kEventBranchContainer, {folder.GetID(), folder_class}},
  };
  EXPECT_EQ(BranchEvents(), expected);
}

TEST_F(BranchContextTest, TheBranchValueGoesByTheCodeAndTheApplication) {
  // `command`, `application` and `value` say which fields of the result are set, and `keys` lists,
  // sorted, all that may be in the dictionary afterwards. The case 5008 expects nothing: the code
  // is not above 5008, and only 5002 gets the exception for a missing command.
  const struct {
    const char* what;
    std::int64_t code;
    bool command;
    bool application;
    bool value;
    std::vector<std::string> keys;
  } cases[] = {
      {"a branch", 3, true, false, true, {"sys_branchexpr", "sys_branchvalue"}},
      {"5002 with a command", 5002, true, false, true, {"sys_branchexpr"}},
      {"5002 without command", 5002, false, false, true, {"sys_branchvalue"}},
      {"5020", 5020, true, false, true, {"sys_branchexpr", "sys_branchvalue"}},
      {"5008", 5008, false, false, true, {}},
      {"5004", 5004, true, false, true, {"sys_branchexpr"}},
      {"an application takes the value", 5013, true, true, true, {"sys_application", "sys_value"}},
      {"an application with no value", 5013, true, true, false, {"sys_application", "sys_value"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dictionary and a reset result for each case, or keys and fields of the case before
    // would show up in this one.
    dictionary_ = JuxLib::CJuxRuntime::CreateDictionary();
    InitViewResult(result_);
    result_.code = Number(c.code);
    if (c.command) result_.command = Text("x");
    if (c.application) result_.application = Object(Documents::kLetterObject);
    if (c.value) result_.branch_value = JuxLib::CJuxValueArray::FromString(Text("v"));
    ASSERT_EQ(WriteBranchContext(result_, dictionary_), S_OK);
    // Compares the whole key list, so a key too many fails as well as a missing one. This is what
    // shows that an application keeps "sys_branchexpr" and "sys_branchvalue" out.
    EXPECT_EQ(Keys(), c.keys);
  }
}

}  // namespace
