#include "statesvc/statekey.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(DecodeKeySegmentTest, DecodesOneSegment) {
  const struct {
    std::string segment;
    std::string key;
  } cases[] = {
      {"user%3A42", "user:42"},
      {"user:42", "user:42"},
      {"a%2Fb", "a/b"},  // a slash inside the key, not a second segment
      {"a+b", "a+b"},
      {"%7Bx%7D.~_-", "{x}.~_-"},
      {"..", ".."},
      {"%C3%A4", "\xC3\xA4"},
      {"%25zz", "%zz"},
      {std::string(256, 'k'), std::string(256, 'k')},
      {"%41" + std::string(255, 'k'), "A" + std::string(255, 'k')},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(DecodeKeySegment(c.segment, &error), c.key) << c.segment;
  }
}

TEST(DecodeKeySegmentTest, RefusesBadKeysWithAReason) {
  const std::string_view cases[] = {"",      "a/b", "%0A", "a%00b", "%7F", "a%09b", "%1b[31m",
                                    "x\x01", "%zz", "%",   "a%2",   "%g0", "%2%41"};
  for (const std::string_view segment : cases) {
    std::string error;
    EXPECT_EQ(DecodeKeySegment(segment, &error), std::nullopt) << segment;
    EXPECT_FALSE(error.empty()) << segment;
  }
  std::string error;
  EXPECT_EQ(DecodeKeySegment(std::string(257, 'k'), &error), std::nullopt);
  std::string encoded;
  for (int i = 0; i < 257; ++i) encoded += "%41";
  EXPECT_EQ(DecodeKeySegment(encoded, &error), std::nullopt);
  EXPECT_EQ(error, "the key is longer than 256 bytes");
}

TEST(NewGuidKeyTest, VersionFourGuidTextsThatDiffer) {
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::optional<std::string> key = NewGuidKey();
    ASSERT_TRUE(key);
    EXPECT_TRUE(std::regex_match(*key, form)) << *key;
    seen.insert(*key);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
