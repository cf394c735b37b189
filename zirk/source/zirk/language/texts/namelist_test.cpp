/*
 * Checks the name lookup on a list with a duplicate and an empty text.
 */
#include "language/texts/namelist.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::AnsiStr;

TEST(NameListTest, FindsTheFirstNodeWithTheExactName) {
  WytGuiBase::LinkedList<AnsiStr> names;
  for (const char* name : {"ax", "op", "ax", ""}) names.Append(AnsiStr(name));
  const auto* first = NameListContains(names, "ax");
  ASSERT_NE(first, nullptr);
  // Comparing nodes, not texts, tells the first "ax" from the second.
  EXPECT_EQ(first, names.GetHead());
  EXPECT_NE(NameListContains(names, ""), nullptr);
  // Near misses: other case, a prefix, a longer word and a trailing blank.
  for (const char* missing : {"AX", "a", "axe", "op "}) {
    EXPECT_EQ(NameListContains(names, missing), nullptr) << missing;
  }
  EXPECT_EQ(NameListContains(names, nullptr), nullptr);
}

}  // namespace
