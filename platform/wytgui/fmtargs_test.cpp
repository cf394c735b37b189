#include "wytgui/fmtargs.h"

#include <gtest/gtest.h>

namespace {

using WytGuiBase::FmtArgs;
using Text = std::string_view;
using Number = std::int64_t;

TEST(FmtArgsTest, FillsSpecifiersThatFitTheirArguments) {
  EXPECT_EQ(FmtArgs("%s%d values", {Text(""), Number{3}}), "3 values");
  EXPECT_EQ(FmtArgs("%s of %s", {Text("5"), Text("12")}), "5 of 12");
  EXPECT_EQ(FmtArgs("[%5s|%-3d|%03u|%x|%lld]",
                    {Text("ab"), Number{7}, Number{9}, Number{255}, Number{-4}}),
            "[   ab|7  |009|ff|-4]");
  EXPECT_EQ(FmtArgs("100%% %.2s", {Text("abc")}), "100% ab");
}

TEST(FmtArgsTest, WritesASpecifierLiterallyWhenItsArgumentDoesNotFitOrIsMissing) {
  EXPECT_EQ(FmtArgs("%d and %s", {Text("x"), Number{1}}), "%d and %s");
  EXPECT_EQ(FmtArgs("%s, %s, %d", {Text("a")}), "a, %s, %d");
  // The misfit still takes its argument: the next specifier keeps its place.
  EXPECT_EQ(FmtArgs("%d-%d", {Text("x"), Number{2}}), "%d-2");
  EXPECT_EQ(FmtArgs("%n %p %f %*d", {Number{1}, Number{2}, Number{3}, Number{4}}), "%n %p %f %*d");
  EXPECT_EQ(FmtArgs("ends with %", {}), "ends with %");
  EXPECT_EQ(FmtArgs("ends with %-1", {Number{1}}), "ends with %-1");
}

}  // namespace
