/*
 * Checks how the posted form's texts are taken apart: result code, focus path, command literals,
 * queued sub-commands, reader flags and client command. Several tests run a table of inputs and
 * expected outcomes in a loop and print the case's text or label when one fails. The fixture's
 * helpers build branch definitions as input and turn read values and focus results into plain
 * strings to compare. The test of command literals also changes the logged-in user, so its steps
 * depend on their order.
 */
#include "posted/postedanswer.h"

#include "posted/readerflags.h"
#include "viewcache/viewresult.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class PostedAnswerTest : public EvaluationTest {
 protected:
  // A branch definition named `name`, ignoring values when `ignore`, with
  // `options`.
  static CJuxValue Branch(const char* name, bool ignore = false,
                          std::vector<std::int64_t> options = {}) {
    JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::Create(*JuxRef_BranchDefinition());
    // EXPECT_EQ rather than ASSERT_EQ, since a fatal assertion of GoogleTest can only stand in a
    // function returning void, and this one returns the branch.
    EXPECT_EQ(branch.SetAttributeValue(*JuxRef_stepname(), Text(name)), S_OK);
    if (ignore) {
      EXPECT_EQ(
          branch.SetAttributeValue(*JuxRef_branchdefault(), JuxLib::CJuxBoolean::FromBool(true)),
          S_OK);
    }
    JuxLib::CJuxValueArray list;
    for (const std::int64_t option : options) {
      EXPECT_EQ(list.Append(JuxLib::CJuxEnum::FromInt64(option)), S_OK);
    }
    // Set for an empty `options` too, whereas the flag above is set only when asked for.
    EXPECT_EQ(branch.SetAttribute(*JuxRef_branchoptions(), list), S_OK);
    return branch;
  }
  // A read literal as the test writes it.
  static std::string LiteralText(const CJuxValue& value) {
    switch (value.GetTag()) {
      case JuxLib::JuxTag::kObject:
        // An object is compared by its address, so a case can give the same text as input and as
        // expected value.
        return JuxLib::CJuxObject::FromValue(value).GetAddress().GetChars();
      case JuxLib::JuxTag::kBoolean:
        return value.ToBoolean() ? "true" : "false";
      case JuxLib::JuxTag::kInteger:
        return std::to_string(value.ToInteger());
      case JuxLib::JuxTag::kString:
        return TextOf(value);
      default:
        // Null ends here, so "" in a case stands for null as well as for an empty string.
        return "";
    }
  }
  static std::string Path(const ViewResult& result) {
    // The "/" keeps page and path apart: "2_0_5" shows as "2/0_5", and a page without a path as
    // "3/".
    return std::to_string(result.branch_page.ToInteger()) + "/" + JoinIntegers(result.branch_index);
  }
};

TEST_F(PostedAnswerTest, TheCodeIsANumberOrTheIdOfTheBranchNamedSo) {
  JuxLib::CJuxValueArray branches;
  ASSERT_EQ(branches.Append(Branch("save")), S_OK);
  ASSERT_EQ(branches.Append(Branch("cancel")), S_OK);
  // "save" at position 0 and the empty text both give 0, so the code alone does not tell them
  // apart. "1x" and " 1" are not numbers as a whole, are then looked up as names and match none;
  // "Cancel" misses because case counts.
  const struct {
    const char* text;
    std::int64_t code;
  } cases[] = {{"12", 12}, {"5002", 5002},        {"cancel", 1},     {"save", 0},
               {"", 0},    {"Cancel", kNoBranch}, {"1x", kNoBranch}, {" 1", kNoBranch}};
  for (const auto& c : cases) EXPECT_EQ(ReadAnswerCode(c.text, branches), c.code) << c.text;
}

TEST_F(PostedAnswerTest, TheFocusIsThePageAndTheIndexPath) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {{"2_0_5", "2/0_5"}, {"2_x", "2/0"}, {"3", "3/"}, {"", "0/"}, {"x_7", "0/7"}};
  for (const auto& c : cases) {
    // A new result for each case, so that no index path of an earlier case can remain.
    ViewResult result;
    InitViewResult(result);
    ReadFocusText(c.text, result);
    EXPECT_EQ(Path(result), c.path) << c.text;
  }
}

TEST_F(PostedAnswerTest, ACommandIsReadAsLiteralsAndNeverRun) {
  const std::string letter = Object(Documents::kLetterObject).GetAddress().GetChars();
  // The trailing comma of "1,2,3," leaves an empty fourth part, which is no literal, and "'a',
  // x.y" fails as a whole although its first part reads well.
  const struct {
    std::string text;
    bool read;
    std::vector<std::string> values;
  } cases[] = {
      {"1, 'a,b', \"c\\\"d\"", true, {"1", "a,b", "c\"d"}},
      {"true,null", true, {"true", ""}},
      {letter, true, {letter}},
      {"1,2,3,", false, {}},
      {"Exit()", false, {}},
      {"a + b", false, {}},
      {"'a', x.y", false, {}},
      {"JUX.1.500.1.999", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    JuxLib::CJuxValueArray values;
    // A marker with two uses: after a failure it must still be the only value, and after a success
    // it must be gone, which shows that the values are replaced and not appended to.
    ASSERT_EQ(values.Append(Text("untouched")), S_OK);
    const HRESULT read = ReadCommandValues(c.text, context_.transaction, values);
    ASSERT_EQ(SUCCEEDED(read), c.read);
    if (!c.read) {
      EXPECT_EQ(values.GetCount(), 1u);
      continue;
    }
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      texts.push_back(LiteralText(values[i]));
    }
    EXPECT_EQ(texts, c.values);
  }
  // Comes after the loop because the login changes the user for the rest of the test, and the
  // letter's case above needs a user who may read it.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kBob)), S_OK);
  JuxLib::CJuxValueArray values;
  EXPECT_TRUE(FAILED(ReadCommandValues(letter, context_.transaction, values)))
      << "bob may not read the letter";
}

TEST_F(PostedAnswerTest, OnlyQueuedCreationsAreKept) {
  // Four entries: "5002;0_1_3;ADD" is kept, "7" is dropped for its code, "5020;2;x" is kept, and
  // the bare "5002" is kept with an empty focus and command.
  const std::vector<QueuedCommand> queued = SplitQueuedCommands("5002;0_1_3;ADD*7*5020;2;x*5002");
  ASSERT_EQ(queued.size(), 3u);
  EXPECT_EQ(queued[0].code, 5002);
  EXPECT_EQ(queued[0].focus, "0_1_3");
  EXPECT_EQ(queued[0].command, "ADD");
  EXPECT_EQ(queued[1].code, 5020);
  EXPECT_EQ(queued[2].focus, "");
  EXPECT_TRUE(SplitQueuedCommands("").empty());
}

TEST_F(PostedAnswerTest, TheReaderFlagsFollowTheCodeOrTheBranch) {
  // ignore, keep lines, remove lines, zoom-back apply, read allowed, keep view
  using Flags = std::array<bool, 6>;
  // The order here must match the columns of the table; one comparison then covers all six flags.
  const auto flags_of = [](const ReaderFlags& f) {
    return Flags{f.ignore_values,   f.keep_empty_lines, f.remove_empty_lines,
                 f.zoom_back_apply, f.read_allowed,     f.keep_view};
  };
  // In each row exactly one of the first three flags is set. Reading is refused only for the row
  // codes with a dropping command; "IV_" with code 5013 changes nothing, so the command counts
  // only together with the code.
  const struct {
    const char* what;
    std::int64_t code;
    const char* command;
    bool path_empty;
    CJuxValue branch;
    Flags flags;
  } cases[] = {
      {"a plain branch", 3, "", true, Branch("b"), {0, 0, 1, 0, 1, 0}},
      {"a branch ignoring values", 3, "", true, Branch("b", true), {1, 0, 0, 0, 1, 0}},
      {"a branch keeping lines and the view",
       3,
       "",
       true,
       Branch("b", false, {kBranchOptionKeepLines, kBranchOptionKeepView}),
       {0, 1, 0, 0, 1, 1}},
      {"zoom back keeping", 5005, "", true, {}, {0, 0, 1, 1, 1, 0}},
      {"zoom back committing", 5022, "", true, {}, {0, 0, 1, 1, 1, 0}},
      {"zoom back discarding", 5007, "", true, {}, {1, 0, 0, 0, 1, 0}},
      {"zoom back aborting", 5023, "", true, {}, {1, 0, 0, 0, 1, 0}},
      {"a row, values dropped", 5001, "IV_SORT", false, {}, {1, 0, 0, 0, 0, 0}},
      {"a row, edit aborted", 5025, "INPLACEEDIT_ABORT", false, {}, {1, 0, 0, 0, 0, 0}},
      {"a row with a path", 5024, "REFRESH", false, {}, {0, 1, 0, 0, 1, 0}},
      {"a row without path", 5001, "", true, {}, {0, 0, 1, 0, 1, 0}},
      {"any other code", 5013, "IV_", true, {}, {0, 1, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flags_of(GetReaderFlags(c.code, c.command, c.path_empty, c.branch)), c.flags)
        << c.what;
  }
}

TEST_F(PostedAnswerTest, AClientCommandSplitsAtItsFirstBar) {
  std::string head;
  // Filled beforehand, to show that a command without a bar does not empty it.
  std::string tail = "kept";
  SplitClientCommand("CHANGE", head, tail);
  EXPECT_EQ(head, "CHANGE");
  EXPECT_EQ(tail, "kept");
  SplitClientCommand("HELP|3|x", head, tail);
  EXPECT_EQ(head, "HELP");
  EXPECT_EQ(tail, "3|x");
  // The test is on the beginning of the text: the bare prefix counts, a longer text counts, and
  // one character less does not.
  EXPECT_TRUE(IsIgnoreValuesCommand("IV_"));
  EXPECT_FALSE(IsIgnoreValuesCommand("IV"));
  EXPECT_TRUE(IsIgnoreValuesCommand("INPLACEEDIT_ABORT_1"));
  EXPECT_FALSE(IsIgnoreValuesCommand("INPLACEEDIT_ABOR"));
}

}  // namespace
