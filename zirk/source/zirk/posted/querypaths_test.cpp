/*
 * Checks merging, setting and replacing on small records built by hand, with no control or model
 * behind them. The merge cases also hold reading against merging: the condition shown before a
 * merge must equal the one filed after it.
 */
#include "posted/querypaths.h"

#include "viewtree/scopes/queryterms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

TEST(QueryPathsTest, SubPathConditionsMergeIntoTheirPath) {
  const struct {
    const char* what;
    Texts paths;
    Texts conditions;
    Texts merged_paths;
    Texts merged_conditions;
  } cases[] = {
      {"a and a.b: the sub-path's \"$\" rebased, outside strings only",
       {".a", ".a.b"},
       {"$ = 1", "$ LIKE \"$x\" OR $ = 2"},
       {".a", ""},
       {"$ = 1 AND $.b LIKE \"$x\" OR $.b = 2", ""}},
      {"a longer name is another path",
       {".ab", ".a"},
       {"$ = 1", "$ = 2"},
       {".ab", ".a"},
       {"$ = 1", "$ = 2"}},
      {"a sub-path alone takes the path", {".a.b"}, {"$ = 1"}, {".a"}, {"$.b = 1"}},
      {"an empty condition joins nothing",
       {".a", ".a.b"},
       {"", "$ = 1"},
       {".a", ""},
       {"$.b = 1", ""}},
  };
  for (const auto& c : cases) {
    QueryTextTerms terms;
    terms.attribute_texts = c.paths;
    terms.conditions = c.conditions;
    // Taken before the merge; afterwards the record could no longer show that reading alone joins
    // the entries.
    const std::optional<std::string> shown = terms.GetCondition(".a");
    terms.MergePathConditions(".a");
    EXPECT_EQ(terms.attribute_texts, c.merged_paths) << c.what;
    EXPECT_EQ(terms.conditions, c.merged_conditions) << c.what;
    EXPECT_EQ(shown, terms.GetCondition(".a")) << "shown as merged: " << c.what;
  }
}

TEST(QueryPathsTest, AnEmptyConditionEmptiesAnEntryAndAddsNone) {
  QueryTextTerms terms;
  // Clearing a path that has no entry must not create one.
  EXPECT_EQ(terms.SetCondition(".a", ""), S_OK);
  EXPECT_TRUE(terms.attribute_texts.empty());
  EXPECT_EQ(terms.SetCondition(".a", "$ = 1"), S_OK);
  EXPECT_EQ(terms.SetCondition(".a", ""), S_OK);
  EXPECT_EQ(terms.attribute_texts, Texts{".a"});
  EXPECT_EQ(terms.conditions, Texts{""});
  // A cleared entry answers an empty text, while a path that was never filed answers none; callers
  // can tell the two apart.
  EXPECT_EQ(terms.GetCondition(".a"), std::optional<std::string>(""));
  EXPECT_FALSE(terms.GetCondition(".b"));
}

TEST(QueryPathsTest, AListTextIsReplacedByItsPositionFromOne) {
  Texts list = {"a", "b"};
  EXPECT_EQ(ReplaceListText(list, 2, "c"), std::optional<std::string>("b"));
  EXPECT_FALSE(ReplaceListText(list, 0, "x"));
  // The list has two texts, so 3 is the first position past its end.
  EXPECT_FALSE(ReplaceListText(list, 3, "x"));
  EXPECT_EQ(list, (Texts{"a", "c"}));
  EXPECT_EQ(RebaseCondition(".a", ".a", "$ = 1"), "$ = 1");
}

}  // namespace
