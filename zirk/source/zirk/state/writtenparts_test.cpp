// The parts of one answer as "s1" names them.
#include "state/writtenparts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(WrittenPartsTest, TheIndexPathNamesTheOtherPartsItsPageWrote) {
  EXPECT_EQ(PathPartText("4_1", {"ignored", "state", "backup", "", "variables"}), "4_1;235");
  EXPECT_EQ(PathPartText("", {"", "state", "", "", ""}), ";2");
  const std::optional<PathPart> split = SplitPathPart("4_1;235");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->path, "4_1");
  EXPECT_EQ(split->written, "235");
  EXPECT_EQ(SplitPathPart("4_1"), std::nullopt) << "names no parts";
}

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
