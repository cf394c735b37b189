/*
 * Checks that copying and assigning an explanation entry share its counted texts, and that a new
 * set starts empty. Sharing is shown by equal text pointers and by the reference count.
 */
#include "viewtree/explanations/explanationset.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::AnsiStr;

TEST(ExplanationEntryTest, ACopySharesEveryText) {
  ExplanationEntry source;
  source.kinds = ExplanationEntry::kHint | ExplanationEntry::kWarning;
  source.text = AnsiStr("text");
  source.address = AnsiStr("http://x");
  source.second_text = AnsiStr("second");
  source.title = AnsiStr("title");
  source.user_agent_pattern = AnsiStr("*Mobile*");
  source.has_language_content = true;
  auto* copy = new ExplanationEntry(source);
  ExplanationEntry assigned;
  // Gives the target a text of its own, so the assignment has to replace one.
  assigned.text = AnsiStr("old");
  assigned = *copy;
  const ExplanationEntry* targets[] = {copy, &assigned};
  for (const ExplanationEntry* target : targets) {
    EXPECT_EQ(target->kinds, source.kinds);
    EXPECT_TRUE(target->has_language_content);
    for (auto text :
         {&ExplanationEntry::text, &ExplanationEntry::address, &ExplanationEntry::second_text,
          &ExplanationEntry::title, &ExplanationEntry::user_agent_pattern}) {
      EXPECT_EQ((target->*text).GetImp(), (source.*text).GetImp());
    }
  }
  // One reference each for source, copy and assigned; deleting the copy leaves two.
  EXPECT_EQ(source.text.GetImp()->refs, 3);
  delete copy;
  EXPECT_EQ(source.text.GetImp()->refs, 2);
}

TEST(ExplanationSetTest, ANewSetIsEmpty) {
  const ExplanationSet set;
  EXPECT_EQ(set.entries.GetCount(), 0u);
  EXPECT_TRUE(set.aggregates.IsArray());
  EXPECT_EQ(set.aggregates.GetCount(), 0u);
  // A value never set reports OLE_E_BLANK, unlike the aggregates, which start as an empty array.
  EXPECT_EQ(set.source.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(set.status.GetResult(), OLE_E_BLANK);
}

}  // namespace
