// The white lists' compiled expressions, kept per thread.
#include "gate/whitelist.h"

#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

JuxLib::CJuxValue List(std::initializer_list<const char*> texts) {
  JuxLib::CJuxValueArray list;
  for (const char* text : texts) list.Append(JuxLib::CJuxString::FromCStr(text));
  return list;
}

TEST(WhiteListTest, MatchesWholeTextsAndSkipsInvalidExpressions) {
  // The valid expression comes last, so a match proves that the empty and the invalid entry were
  // passed over without ending the search.
  const JuxLib::CJuxValue list = List({"", "(unclosed", R"(https://a\.example)"});
  std::string invalid;
  const auto note = [&](std::string_view expression) { invalid = expression; };
  EXPECT_TRUE(MatchesWhiteList(list, "https://a.example", note));
  EXPECT_EQ(invalid, "(unclosed");
  // A longer text fails at either end, since a partial match does not count.
  EXPECT_FALSE(MatchesWhiteList(list, "https://a.example.evil"));
  EXPECT_FALSE(MatchesWhiteList(list, "xhttps://a.example"));
}

TEST(WhiteListTest, AnExpressionIsCompiledOncePerThread) {
  // A new thread starts with an empty cache, so the counts do not depend on tests that ran before.
  std::thread([] {
    const JuxLib::CJuxValue list = List({"a+", "b+"});
    // "bbb" fails "a+" and then matches "b+", so both expressions are compiled in the first round
    // and reused in the other 99.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(MatchesWhiteList(list, "bbb"));
    EXPECT_EQ(CountCompiledWhiteListExpressions(), 2u);
    const WytOssRegexCli::Regex* first = &CompiledWhiteListExpression("a+");
    EXPECT_EQ(&CompiledWhiteListExpression("a+"), first) << "the same compiled form";
  }).join();
}

TEST(WhiteListTest, TheThreadKeepsABoundedNumberMostRecentlyUsedFirst) {
  std::thread([] {
    const WytOssRegexCli::Regex* kept = &CompiledWhiteListExpression("kept");
    // This brings 192 different texts, three times the limit, so an entry that is not used again
    // would be dropped.
    for (std::size_t i = 0; i < 3 * kWhiteListExpressionsPerThread; ++i) {
      EXPECT_TRUE(MatchesWhiteList(List({std::to_string(i).c_str()}), std::to_string(i)));
      CompiledWhiteListExpression("kept");  // used again: stays
    }
    EXPECT_EQ(CountCompiledWhiteListExpressions(), kWhiteListExpressionsPerThread);
    EXPECT_EQ(&CompiledWhiteListExpression("kept"), kept);
    // A configuration change: the new texts match at once.
    EXPECT_TRUE(MatchesWhiteList(List({"c+"}), "cc"));
  }).join();
}

}  // namespace
