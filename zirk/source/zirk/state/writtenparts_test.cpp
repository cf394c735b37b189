// The parts of one answer as "s1" names them.
#include "state/writtenparts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The text "ignored" leaves no trace because the part "s1" is skipped, and the empty fourth part
// gives no digit 4, hence "235".
TEST(WrittenPartsTest, TheIndexPathNamesTheOtherPartsItsPageWroteAndItsApplication) {
  EXPECT_EQ(PathPartText("4_1", {"ignored", "state", "backup", "", "variables"}, "JUX.1.2000.1.81"),
            "4_1;235;JUX.1.2000.1.81");
  EXPECT_EQ(PathPartText("", {"", "state", "", "", ""}, "a"), ";2;a");
  const struct {
    const char* text;
    const char* path;
    const char* written;
    const char* application;
  } cases[] = {
      {"4_1;235;JUX.1.2000.1.81", "4_1", "235", "JUX.1.2000.1.81"},
      {";;JUX.1.2000.1.81", "", "", "JUX.1.2000.1.81"},
      {"4_1;235", "4_1", "235", ""},
      {"4_1;2;a;b", "4_1", "2", "a;b"},
  };
  for (const auto& c : cases) {
    // The split holds views into its input, here a string literal, so they stay valid for the
    // checks below.
    const std::optional<PathPart> split = SplitPathPart(c.text);
    ASSERT_TRUE(split) << c.text;
    EXPECT_EQ(split->path, c.path) << c.text;
    EXPECT_EQ(split->written, c.written) << c.text;
    EXPECT_EQ(split->application, c.application) << c.text;
  }
  // A text without a separator differs from ";;JUX.1.2000.1.81", which splits into an empty path
  // and no digits.
  EXPECT_FALSE(SplitPathPart("4_1")) << "names no parts";
}

// The digits decide what must come back: "23" with an empty "s2" reports s2, while an empty "s4"
// or "s5" is fine there. With "234" both s3 and s4 are absent and the lower one is reported. The
// last three rows have no "s1": any other part reports s1, and nothing at all is a request without
// state.
TEST(WrittenPartsTest, APartItsPageWroteMustComeBack) {
  const struct {
    StatePartViews came;
    std::string written;
    std::optional<StatePart> missing;
  } cases[] = {
      {{"4_1;23", "state", "backup", "", ""}, "23", std::nullopt},
      {{"4_1;23", "", "backup", "", ""}, "23", StatePart::kS2},
      {{"4_1;235", "state", "backup", "", ""}, "235", StatePart::kS5},
      {{"4_1;234", "state", "", "", ""}, "234", StatePart::kS3},
      {{"", "state", "", "", ""}, "", StatePart::kS1},
      {{"", "", "", "", "variables"}, "", StatePart::kS1},
      {{"", "", "", "", ""}, "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MissingPart(c.came, c.written), c.missing) << c.came[0] << " " << c.written;
  }
}

}  // namespace
