#include "language/texts/querystepparser.h"

#include "h/juxvaluearray.h"
#include "language/testing/steptextmodel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace StepTextModel;
using JuxLib::CJuxValue;

class QueryStepParserTest : public Fixture {
 protected:
  bool Run(const std::string& text) { return ParseQueryStep(Begin(text.c_str())); }

  std::int64_t Entry(const char* name) const { return variables_.GetEntry(name).ToInteger(); }
  std::uint32_t PageCount(const char* name) const {
    return variables_.GetEntry(name).GetValueCount();
  }

  // Runs `text` and answers the 1-based head and tail it leaves in r.
  std::pair<std::int64_t, std::int64_t> Page(const std::string& text) {
    EXPECT_TRUE(Run(text)) << text << ": " << LastError(journal_);
    EXPECT_EQ(PageCount("r"), static_cast<std::uint32_t>(std::max<std::int64_t>(
                                  0, Entry("r_resulttail") - Entry("r_resulthead") + 1)))
        << text;
    return {Entry("r_resulthead"), Entry("r_resulttail")};
  }
};

TEST_F(QueryStepParserTest, InitPutsADefaultLimitInFrontUnlessTheQuerySetsOne) {
  const std::vector<std::pair<std::string, std::int64_t>> cases = {
      {"SELECT objname FROM Thing", 100},
      {"LIMIT 5 SELECT objname FROM Thing", 5},
      {"limit 105 select objname from Thing", 105},
      {"LIMIT 107 NOCHECK SELECT objname FROM Thing", 107},
  };
  for (const auto& [query, found] : cases) {
    ASSERT_TRUE(Run("r = Init('" + query + "')")) << query << ": " << LastError(journal_);
    EXPECT_EQ(Entry("r_resultcount"), found) << query;
    EXPECT_EQ(variables_.GetEntry("r_resultlist").GetValueCount(), found) << query;
  }
}

TEST_F(QueryStepParserTest, PagesMoveOverTheObjectsFound) {
  const std::vector<std::pair<std::string, std::pair<std::int64_t, std::int64_t>>> steps = {
      {"r = Init('LIMIT 40 SELECT objname FROM Thing')", {1, 15}},
      {"r = Next()", {16, 30}},
      {"r = Next()", {31, 40}},
      {"r = Next()", {41, 40}},
      {"r = Last()", {26, 40}},
      {"r = First()", {1, 15}},
      {"r = Prev()", {1, 0}},
      {"r = Init('LIMIT 40 SELECT objname FROM Thing', 7 + 3)", {1, 10}},
      {"r = Last()", {31, 40}},
      {"r = Init('LIMIT 40 SELECT objname FROM Thing', 0)", {1, 1}},
      {"r = Next()", {2, 2}},
  };
  for (const auto& [text, page] : steps) EXPECT_EQ(Page(text), page) << text;
  EXPECT_EQ(Entry("r_resultstep"), 1);
  EXPECT_EQ(Entry("r_resultcount"), 40);
}

TEST_F(QueryStepParserTest, InitShowsTheFirstObjectsFound) {
  ASSERT_TRUE(Run("r = Init('LIMIT 3 SELECT objname FROM Thing')"));
  const CJuxValue page = variables_.GetEntry("r");
  const CJuxValue all = variables_.GetEntry("r_resultlist");
  ASSERT_EQ(page.GetValueCount(), 3u);
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(JuxLib::CJuxValueArray::GetData(page)[i], JuxLib::CJuxValueArray::GetData(all)[i]);
  }
}

TEST_F(QueryStepParserTest, MovingBeforeInitGivesAnEmptyPage) {
  EXPECT_EQ(Page("r = Next()"), std::make_pair(std::int64_t{1}, std::int64_t{0}));
  EXPECT_EQ(Page("r = Last()"), std::make_pair(std::int64_t{1}, std::int64_t{0}));
}

TEST_F(QueryStepParserTest, StoredPositionsOfAnySizeMoveTheirPage) {
  ASSERT_TRUE(Run("r = Init('LIMIT 40 SELECT objname FROM Thing')"));
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  variables_.SetEntryValue("r_resultstep", JuxLib::CJuxInteger::FromInt64(kMax));
  variables_.SetEntryValue("r_resulthead", JuxLib::CJuxInteger::FromInt64(kMin));
  EXPECT_EQ(Page("r = Prev()").first, 1) << "an empty page";
  EXPECT_EQ(Page("r = First()"), std::make_pair(std::int64_t{1}, std::int64_t{40}));
  variables_.SetEntryValue("r_resulttail", JuxLib::CJuxInteger::FromInt64(kMax));
  EXPECT_EQ(PageCount("r"), 40u);
  EXPECT_EQ(Page("r = Next()").second, 40);
}

TEST_F(QueryStepParserTest, WithoutParametersTheQueryRunsAndNothingIsKept) {
  JseParser parser(transaction_, CJuxValue(), CJuxValue(), CJuxValue());
  ASSERT_TRUE(parser.BeginParse("r = Init('SELECT objname FROM Thing')"));
  EXPECT_TRUE(ParseQueryStep(parser));
  ASSERT_TRUE(parser.BeginParse("r = Next()"));
  EXPECT_TRUE(ParseQueryStep(parser));
}

TEST_F(QueryStepParserTest, WrongFormsFailWithTheirReport) {
  ExpectRefusals(
      {
          {"5 = Init('x')", "parser error: ident expected"},
          {"r Init('x')", "parser error: \"=\" expected"},
          {"r = Start()", "parser error: Init, Next, Prev, First or Last expected"},
          {"r = init('x')", "parser error: Init, Next, Prev, First or Last expected"},
          {"r = Init 'x'", "parser error: \"(\" expected"},
          {"r = Init('SELECT objname FROM Thing'", "parser error: \")\" expected"},
          {"r = Next(1)", "parser error: \")\" expected"},
          {"r = Init([1, 2])", "conversion error: cannot convert to string"},
          {"r = Init('SELECT objname FROM Thing', 'x')", "conversion error: cannot convert to int"},
          {"r = First() x", "parser error: <EOF> expected"},
      },
      ParseQueryStep);
}

TEST_F(QueryStepParserTest, AFailedSearchFailsTheStep) {
  EXPECT_FALSE(Run("r = Init('SELECT objname FROM NoSuchClass')"));
  EXPECT_TRUE(FAILED(parser_->Result()));
  EXPECT_FALSE(variables_.TestEntry("r"));
}

}  // namespace
