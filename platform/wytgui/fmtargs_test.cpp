#include "wytgui/fmtargs.h"

#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using WytGuiBase::FmtArg;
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

class FmtArgsFieldSizeTest : public TempEnvTest {};

TEST_F(FmtArgsFieldSizeTest, WritesAWidthOrPrecisionAboveTheBoundAsItStandsAndTracesIt) {
  const std::string trace = (Dir() / "trace.log").string();
  SetSetting("OVT_TRACE", trace);
  struct Row {
    std::string_view format;
    FmtArg argument;
    std::string_view expected;
  };
  const Row rows[] = {
      {"<%500000000d>", Number{7}, "<%500000000d>"},
      {"<%.99999999f>", Number{7}, "<%.99999999f>"},
      {"<%.99999999d>", Number{7}, "<%.99999999d>"},
      {"<%-2000s>", Text("a"), "<%-2000s>"},
      {"<%1.99999999999999999999s>", Text("a"), "<%1.99999999999999999999s>"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FmtArgs(row.format, {row.argument, Number{2}}), row.expected) << row.format;
    // The oversized specifier keeps its argument: the next one still fits.
    EXPECT_EQ(FmtArgs(std::string(row.format) + "%d", {row.argument, Number{2}}),
              std::string(row.expected) + "2");
  }
  EXPECT_EQ(FmtArgs("%1024d", {Number{1}}).size(), 1024u);
  EXPECT_EQ(FmtArgs("%.1024s", {Text("ab")}), "ab");

  std::ifstream in(trace);
  std::stringstream lines;
  lines << in.rdbuf();
  EXPECT_NE(lines.str().find("FmtArgs: Field size of [%500000000d] above 1024"), std::string::npos)
      << lines.str();
  EXPECT_NE(lines.str().find("FmtArgs: Field size of [%-2000s] above 1024"), std::string::npos);
  EXPECT_EQ(lines.str().find("[%1024d]"), std::string::npos);
}

}  // namespace
