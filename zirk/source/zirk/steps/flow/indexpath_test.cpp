#include "steps/flow/indexpath.h"

#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using IndexPathTest = StepTest;

// A dictionary as the store keeps it: one read back from an entry of a
// dictionary attribute is frozen, and writing into it is refused.
JuxLib::CJuxDictionary FrozenDictionary() {
  constexpr JuxLib::ObjectId kHolder = JuxLib::MakeId(1, 9960);
  JuxLib::ModelBuilder b;
  b.Attribute(kHolder, "FrozenHolder", JuxLib::Meta::kDictionaryAttribute);
  EXPECT_TRUE(b.Commit()) << b.GetError();
  JuxLib::CJuxDictionary holder = JuxLib::CJuxDictionary::Create();
  EXPECT_EQ(holder.SetTypeOrAttributeDefinition("kept", JuxLib::Store::Get().MakeObject(kHolder)),
            S_OK);
  const JuxLib::CJuxValue inner = JuxLib::CJuxDictionary::Create();
  EXPECT_EQ(holder.SetEntry("kept", JuxLib::CJuxValueArray::FromValues(&inner, 1)), S_OK);
  return JuxLib::CJuxDictionary::FromValue(holder.GetEntryValue("kept"));
}

TEST_F(IndexPathTest, TruncCutsToTheDepthAndRefusesAShorterPath) {
  struct Case {
    std::uint32_t depth;
    bool ok;
    std::vector<std::int64_t> expected;
  };
  for (const Case& c : {Case{3, true, {3, 0, 12}}, Case{1, true, {3}}, Case{0, true, {}},
                        Case{4, false, {3, 0, 12}}}) {
    JuxLib::CJuxValue path = Path({3, 0, 12});
    EXPECT_EQ(SUCCEEDED(TruncPathIndex(path, c.depth)), c.ok) << c.depth;
    EXPECT_TRUE(path == Path(c.expected)) << c.depth;
  }
  EXPECT_EQ(LastError(journal_), "Cannot trunc inconsistenten index: count 3 pathdepth 4");
}

TEST_F(IndexPathTest, TheOverlayPathLosesTheDepthsBelowTheStep) {
  struct Case {
    std::int64_t depth;
    std::vector<std::int64_t> expected;
  };
  for (const Case& c : {Case{4, {1, 4}}, Case{0, {}}, Case{9, {1, 4, 6}}, Case{5, {1, 4}}}) {
    JuxLib::CJuxValue overlay = Path({1, 4, 6});
    EXPECT_EQ(TrimOverlayPath(overlay, state_, c.depth), S_OK);
    EXPECT_TRUE(overlay == Path(c.expected)) << c.depth;
    EXPECT_TRUE(state_.GetEntry("sys_overlaypath") == Path(c.expected)) << c.depth;
  }
}

TEST_F(IndexPathTest, AnOverlayPathTheStateRefusesIsAFailure) {
  JuxLib::CJuxDictionary frozen = FrozenDictionary();
  ASSERT_EQ(frozen.SetEntry("probe", JuxLib::CJuxValueArray()), E_ACCESSDENIED);
  JuxLib::CJuxValue overlay = Path({1, 4, 6});
  EXPECT_EQ(TrimOverlayPath(overlay, frozen, 4), E_ACCESSDENIED);
}

}  // namespace
