/*
 * Checks the skip list from outside through its nodes and search paths: key order, repeated
 * insertion, links at the upper levels, release of keys and the spread of drawn levels. Levels are
 * random, so the tests assert orderings and bounds that hold for whatever levels come up, or wide
 * statistical margins, and no exact shape.
 */
#include "h/sortedmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace WytGuiBase;

using TextSet = SortedMap<AnsiStr>;
using TextCounts = SortedMap<AnsiStr, std::uint32_t>;

template <typename Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (auto* node = map.GetFirst(); node != nullptr; node = node->next) {
    keys.emplace_back(node->key.View());
  }
  return keys;
}

TEST(SortedMapTest, KeepsTextKeysInUnsignedByteOrderWithoutDuplicates) {
  TextSet set;
  // "b" and "m" come twice; with false as second argument the repeat answers the existing node, so
  // the assertion holds for them too.
  for (const char* key : {"m", "b", "", "\xC3\xA4", "Z", "b", "a", "m", "ab"}) {
    ASSERT_NE(set.Insert(AnsiStr(key), false), nullptr);
  }
  // The key starting with byte 0xC3 comes last only because bytes compare unsigned; as signed
  // chars it would sort before "Z".
  EXPECT_EQ(Keys(set), (std::vector<std::string>{"", "Z", "a", "ab", "b", "m", "\xC3\xA4"}));
  EXPECT_NE(set.Find(AnsiStr("ab")), nullptr);
  EXPECT_EQ(set.Find(AnsiStr("abc")), nullptr);
  EXPECT_NE(set.Find(AnsiStr()), nullptr);  // the null text is the empty text
}

TEST(SortedMapTest, InsertOfAnExistingKey) {
  TextCounts map;
  TextCounts::Node* node = map.Insert(AnsiStr("site"), false);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->value, 0u);
  node->value = 5;

  AnsiStr again("site");
  EXPECT_EQ(map.Insert(again, false), node);  // kept, sharing the new key's block
  EXPECT_EQ(node->key.GetImp(), again.GetImp());
  EXPECT_EQ(again.GetImp()->refs, 2);
  EXPECT_EQ(node->value, 5u);
  EXPECT_EQ(map.Insert(AnsiStr("site"), true), nullptr);
}

TEST(SortedMapTest, ManyKeysStayOrderedAndEveryLevelIsSorted) {
  TextCounts map;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // 3001 is prime and does not divide 7919, so the 3000 values of i give 3000 different keys in
    // scattered order, and the expected list needs no removal of duplicates.
    std::string key = std::to_string((i * 7919) % 3001);
    ASSERT_NE(map.Insert(AnsiStr(key), false), nullptr);
    expected.push_back(key);
  }
  // Sorting as strings matches the map's byte order: "10" comes before "9".
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Keys(map), expected);
  ASSERT_LE(map.GetLevel(), kSortedMapMaxLevel);
  EXPECT_GT(map.GetLevel(), 2);  // some nodes rose: 3000 * 0.37^3 is about 150
  for (auto* node = map.GetFirst(); node != nullptr; node = node->next) {
    // Insert raises the map's level to that of the new node before linking it, so no node may
    // stand higher than the map.
    ASSERT_LE(node->levels, static_cast<std::uint32_t>(map.GetLevel()));
    for (int level = 1; level <= static_cast<int>(node->levels); ++level) {
      if (auto* next = node->GetNext(level)) {
        EXPECT_LT(node->key.View(), next->key.View());
      }
    }
  }
}

TEST(SortedMapTest, PathEndsAtTheNodesBeforeTheKey) {
  TextSet set;
  for (const char* key : {"a", "c", "e"}) set.Insert(AnsiStr(key), false);
  TextSet::Node* path[TextSet::kPathSize];
  EXPECT_EQ(set.FindWithPath(AnsiStr("d"), path, true), nullptr);
  EXPECT_EQ(path[0]->key.View(), "c");
  // The path stops strictly before an equal key, so level 0 ends at "a" and its successor is the
  // node found. Passing true matters: otherwise the search may return from an upper level with
  // path[0] unset.
  TextSet::Node* found = set.FindWithPath(AnsiStr("c"), path, true);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(path[0]->key.View(), "a");
  EXPECT_EQ(path[0]->next, found);
}

TEST(SortedMapTest, ClearReleasesKeysAndEmptiesTheMap) {
  AnsiStr key("held");
  TextSet set;
  set.Insert(key, false);
  EXPECT_EQ(key.GetImp()->refs, 2);
  set.Clear();
  EXPECT_EQ(key.GetImp()->refs, 1);
  EXPECT_EQ(set.GetFirst(), nullptr);
  // Clear frees the head node as well, so this insertion has to build a new one.
  EXPECT_NE(set.Insert(AnsiStr("again"), false), nullptr);
}

// A key type must be default constructible, because the head node is built from Key().
struct FakeObject {
  std::uint64_t id = 0;
  std::uint64_t GetID() const { return id; }
};

TEST(SortedMapTest, ObjectKeysByIdentifier) {
  SortedMap<FakeObject, void*, ObjectKeyOrder> map;
  for (std::uint64_t id : {30u, 10u, 20u, 10u}) map.Insert(FakeObject{id}, false);
  std::vector<std::uint64_t> ids;
  for (auto* node = map.GetFirst(); node != nullptr; node = node->next) ids.push_back(node->key.id);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{10, 20, 30}));
  EXPECT_EQ(map.Find(FakeObject{20})->value, nullptr);
}

TEST(SortedMapTest, LevelsRiseAboutOneStepInThree) {
  int total = 0;
  int highest = 0;
  for (int i = 0; i < 20000; ++i) {
    int level = DrawSortedMapLevel();
    ASSERT_GE(level, 0);
    ASSERT_LE(level, kSortedMapMaxLevel);
    total += level;
    highest = std::max(highest, level);
  }
  // The mean of the geometric law with p = 0.3679 is p / (1 - p) = 0.582.
  EXPECT_NEAR(total / 20000.0, 0.582, 0.05);
  // About 20000 * 0.3679^4, or 366, of the draws should reach level 4, so missing it altogether is
  // practically impossible.
  EXPECT_GE(highest, 4);
}

}  // namespace
