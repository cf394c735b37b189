#include "wytgui/kvmap.h"

#include <gtest/gtest.h>

namespace {

using namespace WytGuiBase;

TEST(KVMapTest, HashTakesBytesAsSignedInThirtyTwoBits) {
  EXPECT_EQ(KVMap::Hash(""), 0u);
  EXPECT_EQ(KVMap::Hash("a"), 97u);
  EXPECT_EQ(KVMap::Hash("ab"), 97u * 31 + 98);
  EXPECT_EQ(KVMap::Hash("\xFF"), 0xFFFFFFFFu);
  EXPECT_EQ(KVMap::GetBucket("\xFF"), 0xFFFFFFFFu % 13);
  EXPECT_EQ(KVMap::GetBucket("ab"), 3105u % 13);
}

TEST(KVMapTest, FindOrAddKeyAddsEachKeyOnce) {
  KVMap map;
  ASSERT_TRUE(map.CloneForWrite());
  EXPECT_EQ(map.FindOrAddKey(AnsiStr("lockname")), 0u);
  EXPECT_EQ(map.FindOrAddKey(AnsiStr("locksite")), 1u);
  EXPECT_EQ(map.FindOrAddKey(AnsiStr("lockname")), 0u);
  EXPECT_EQ(map.GetCount(), 2u);
  EXPECT_EQ(map.FindOrAddKey(AnsiStr("LockName")), 2u);  // case matters
}

TEST(KVMapTest, KeysOfOneBucketKeepTheirOwnEntries) {
  ASSERT_EQ(KVMap::GetBucket("a"), KVMap::GetBucket("n"));
  KVMap map;
  ASSERT_TRUE(map.Set("a", Val::FromInt64(1)));
  ASSERT_TRUE(map.Set("n", Val::FromInt64(2)));
  std::uint32_t bucket = KVMap::GetBucket("a");
  EXPECT_EQ(map.GetImp()->buckets[bucket].GetCount(), 2u);
  EXPECT_EQ(map.FindEntry("a", bucket), 0u);
  EXPECT_EQ(map.FindEntry("n", bucket), 1u);
  EXPECT_EQ(map.FindEntry("z", bucket), 2u);  // absent: the key count
  EXPECT_EQ(map.Find("a")->ToInt64(), 1);
  EXPECT_EQ(map.Find("n")->ToInt64(), 2);
  EXPECT_EQ(map.Find("z"), nullptr);
  EXPECT_EQ(KVMap().Find("a"), nullptr) << "a null map holds nothing";
}

TEST(KVMapTest, SetReplacesAndKeepsTheOrderOfKeys) {
  KVMap map;
  ASSERT_TRUE(map.Set("lockname", Val::FromCStr("ThemesCacheLock")));
  ASSERT_TRUE(map.Set("locksite", Val::FromCStr("Unknown")));
  ASSERT_TRUE(map.Set("calltime_ms", Val::FromInt64(250)));
  ASSERT_TRUE(map.Set("locksite", Val::FromCStr("GetCachedFile")));
  ASSERT_EQ(map.GetCount(), 3u);
  EXPECT_EQ(map.GetKeys()[0].View(), "lockname");
  EXPECT_EQ(map.GetKeys()[1].View(), "locksite");
  EXPECT_EQ(map.GetKeys()[2].View(), "calltime_ms");
  EXPECT_EQ(map.Find("locksite")->ToAnsiStr().View(), "GetCachedFile");
  EXPECT_EQ(map.GetValues().GetCount(), 3u);
}

TEST(KVMapTest, NullMapIsEmpty) {
  KVMap map;
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_TRUE(map.GetKeys().IsEmpty());
  EXPECT_EQ(map.Find("x"), nullptr);
  EXPECT_EQ(map.FindEntry("x", 0), 0u);
}

TEST(KVMapTest, CloneForWriteSharesTheArraysOfTheOldRecord) {
  KVMap map;
  ASSERT_TRUE(map.Set("k", Val::FromInt64(1)));
  KVMap::Imp* old = map.GetImp();
  KVMap holder = KVMap::Share(old);
  ASSERT_TRUE(map.CloneForWrite());
  EXPECT_NE(map.GetImp(), old);
  EXPECT_EQ(map.GetImp()->refs, 1);
  EXPECT_EQ(old->refs, 1);
  EXPECT_EQ(map.GetImp()->keys.GetBlock(), old->keys.GetBlock());
  EXPECT_EQ(map.GetImp()->values.GetBlock(), old->values.GetBlock());
  EXPECT_EQ(old->keys.GetBlock()->refs, 2);
}

TEST(KVMapTest, SetOnASharedMapLeavesTheOtherHolderUnchanged) {
  KVMap map;
  ASSERT_TRUE(map.Set("k", Val::FromInt64(1)));
  KVMap other = map;
  ASSERT_TRUE(map.Set("k", Val::FromInt64(2)));
  ASSERT_TRUE(map.Set("j", Val::FromInt64(3)));
  EXPECT_EQ(other.Find("k")->ToInt64(), 1);
  EXPECT_EQ(other.Find("j"), nullptr);
  EXPECT_EQ(other.GetCount(), 1u);
  EXPECT_EQ(map.Find("k")->ToInt64(), 2);
  EXPECT_EQ(map.GetCount(), 2u);
}

TEST(KVMapTest, ManyKeysStayFindable) {
  KVMap map;
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(map.Set("key" + std::to_string(i), Val::FromInt64(i)));
  for (int i = 0; i < 500; ++i) {
    const Val* value = map.Find("key" + std::to_string(i));
    ASSERT_NE(value, nullptr) << i;
    EXPECT_EQ(value->ToInt64(), i);
  }
  std::uint32_t listed = 0;
  for (const IndexArray& bucket : map.GetImp()->buckets) listed += bucket.GetCount();
  EXPECT_EQ(listed, 500u);
}

}  // namespace
