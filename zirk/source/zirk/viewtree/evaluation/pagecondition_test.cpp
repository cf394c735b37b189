/*
 * Checks page visibility, text rendering and the conditions decided per list row. A page needs
 * both a true condition and something to show, so the tests of conditions give the page a nonzero
 * kind, and the tests of content use a condition that is true. After row evaluations the fallback
 * dictionary is read again, to see that no row value stayed behind.
 */
#include "viewtree/evaluation/pagecondition.h"

#include "viewtree/templatebranch.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;

class PageConditionTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    // The name that the templates of the text test insert.
    JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue("name", Text("Anna"));
  }

  // What the fallback dictionary holds as row value between evaluations; "(none)" is the expected
  // answer once it has been taken back.
  std::string RowValue() const { return EntryText(context_.fallback_dictionary, "juxrowvalue"); }
};

TEST_F(PageConditionTest, APageWithNothingToShowStaysHidden) {
  // Declared outside the loop so that it outlives each page whose list points to it.
  TemplateBranchEntry branch;
  struct Case {
    const char* what;
    const char* condition;
    std::uint32_t kind;
    const char* further_text;
    bool with_target_branch;
    bool visible;
  } cases[] = {
      {"nothing to show", "TRUE", 0, "", false, false},
      {"a kind", "TRUE", 3, "", false, true},
      {"a further text", "TRUE", 0, "more", false, true},
      {"a branch with a target text", "TRUE", 0, "", true, true},
      {"false", "FALSE", 3, "", false, false},
      {"failed", "1 / 0", 3, "", false, false},
  };
  for (const Case& c : cases) {
    Page page;
    page.conditional = true;
    page.condition = Parse(c.condition);
    page.kind = c.kind;
    page.further_text = WytGuiBase::AnsiStr(c.further_text);
    branch.has_target_text = c.with_target_branch;
    // The entry is added in every case, so the first case also shows that a branch without a
    // target text is not enough to show the page.
    page.branch_entries.Append(&branch);
    std::uint8_t changed = 0;
    const HRESULT hr = page.EvaluateConditionAndTexts(context_, CJuxValue(), &changed);
    EXPECT_EQ(FAILED(hr), std::string(c.condition) == "1 / 0") << c.what;
    EXPECT_EQ(page.visible, c.visible) << c.what;
    // A new page starts visible, so a change is told exactly in the cases that end hidden, the
    // failed condition among them.
    EXPECT_EQ(changed, c.visible ? 0 : 1) << c.what << ": visible before";
  }
}

TEST_F(PageConditionTest, TextsAreRenderedAndAChangeIsTold) {
  Page page;
  // The caption fills the first text and the third template the third one. The page has no
  // condition, so its content alone decides whether it is shown.
  ASSERT_EQ(page.caption.Parse(WytGuiBase::AnsiStr("Dear <%name%>")), S_OK);
  ASSERT_EQ(page.third_template.Parse(WytGuiBase::AnsiStr("<%name%>'s page")), S_OK);
  std::uint8_t changed = 0;
  EXPECT_EQ(page.EvaluateConditionAndTexts(context_, CJuxValue(), &changed), S_OK);
  EXPECT_EQ(page.first_text.View(), "Dear Anna");
  EXPECT_EQ(page.third_text.View(), "Anna's page");
  EXPECT_TRUE(page.visible) << "a first text to show";
  EXPECT_EQ(changed, 1);

  // Reset by hand, because the method sets the byte but does not clear it.
  changed = 0;
  EXPECT_EQ(page.EvaluateConditionAndTexts(context_, CJuxValue(), &changed), S_OK);
  EXPECT_EQ(changed, 0) << "the same texts again";

  JuxLib::CJuxDictionary::FromValue(context_.variables).SetEntryValue("name", Text("Bob"));
  ASSERT_EQ(page.third_template.Parse(WytGuiBase::AnsiStr("<%name%>'s page")), S_OK);
  EXPECT_EQ(page.EvaluateConditionAndTexts(context_, CJuxValue(), &changed), S_OK);
  EXPECT_EQ(page.third_text.View(), "Bob's page");
  // The new name alters the first and the third text, but only the first one is compared with its
  // former value.
  EXPECT_EQ(changed, 1) << "the first text changed";
}

TEST_F(PageConditionTest, ARowConditionLeavesNoRowValueAlsoWhenItFails) {
  Page page;
  page.conditional = true;
  page.uses_row_value = true;
  // With a nonzero kind the page has something to show, so its visibility follows the condition
  // alone.
  page.kind = 1;
  const struct {
    const char* condition;
    const char* row;
    bool failed;
    bool visible;
  } cases[] = {
      {"BOOLEAN(juxrowvalue = 'a')", "a", false, true},
      {"BOOLEAN(juxrowvalue = 'a')", "b", false, false},
      {"BOOLEAN(juxrowvalue / 0)", "a", true, false},
  };
  for (const auto& c : cases) {
    page.condition = Parse(c.condition);
    // One page serves all the cases, so each evaluation must replace the answer of the one before:
    // row "a" shows it, row "b" hides it, and the division by zero fails and leaves it hidden.
    EXPECT_EQ(FAILED(page.EvaluateRowCondition(context_, Text(c.row), CJuxValue())), c.failed)
        << c.condition;
    EXPECT_EQ(page.visible, c.visible) << c.condition << " " << c.row;
    // Checked after each case, since the failing one has to take its row value back too.
    EXPECT_EQ(RowValue(), "(none)") << c.condition;
  }

  page.uses_row_value = false;
  page.condition = Parse("TRUE");
  // The condition is TRUE and the call succeeds, yet the page is hidden: conditions that do not
  // use the row value are left to EvaluateConditionAndTexts.
  EXPECT_EQ(page.EvaluateRowCondition(context_, Text("a"), CJuxValue()), S_OK);
  EXPECT_FALSE(page.visible) << "a condition without the row value is false for every row";
}

TEST_F(PageConditionTest, ARowValueThatCannotBeSetFailsTheRowCondition) {
  Page page;
  page.conditional = true;
  page.uses_row_value = true;
  page.kind = 1;
  // TRUE would show the page if it were evaluated, so a hidden page proves that the condition was
  // skipped.
  page.condition = Parse("TRUE");
  // The fallback dictionary refuses to hold itself as its row value.
  EXPECT_TRUE(
      FAILED(page.EvaluateRowCondition(context_, context_.fallback_dictionary, CJuxValue())));
  EXPECT_FALSE(page.visible) << "the condition was not decided without its row value";
  EXPECT_EQ(RowValue(), "(none)");
}

TEST_F(PageConditionTest, AListRowDecidesTheItemsPagesAndRowSettings) {
  auto* page = new Page;
  page->conditional = true;
  page->uses_row_value = true;
  page->kind = 1;
  page->condition = Parse("BOOLEAN(juxrowvalue = 'a')");
  item_.pages.Append(page);
  item_.expressions[Item::kValueSettingForRow] = Parse("STRING(juxrowvalue) + '!'");
  // The list holds the row value and 'z', hence two values for either row.
  item_.expressions[Item::kListSettingForRow] = Parse("[juxrowvalue, 'z']");
  const struct {
    const char* row;
    bool visible;
    const char* value;
    std::uint32_t list_count;
  } cases[] = {{"a", true, "a!", 2}, {"b", false, "b!", 2}};
  for (const auto& c : cases) {
    // The same item takes both rows in turn, so the second pass also shows that "b!" replaces "a!"
    // and that the page is hidden again.
    EXPECT_EQ(EvaluateListRowCondition(item_, context_, Text(c.row)), S_OK);
    EXPECT_EQ(page->visible, c.visible) << c.row;
    EXPECT_EQ(TextOf(item_.row_value_setting), c.value);
    EXPECT_EQ(item_.row_list_setting.GetValueCount(), c.list_count);
  }
  // An empty list counts as nothing found, so the "b!" of the last row must give way to a value
  // without content.
  item_.expressions[Item::kValueSettingForRow] = Parse("[]");
  EXPECT_EQ(EvaluateListRowCondition(item_, context_, Text("a")), S_OK);
  EXPECT_EQ(item_.row_value_setting.GetResult(), S_OK) << "nothing found: a status value";
  EXPECT_FALSE(JuxLib::HasValue(item_.row_value_setting));
}

}  // namespace
