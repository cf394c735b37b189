/*
 * Checks the cache's hits, misses, expiry and eviction against a clock that the tests move by
 * hand, so nothing has to sleep.
 */
#include "host/credentialcache.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = CredentialCache::Clock;

class CredentialCacheTest : public testing::Test {
 protected:
  // cache_ is built before now_; that works because the constructor stores the clock without
  // calling it.
  CredentialCache cache_{3, 60s, [this] { return now_; }};
  Clock::time_point now_ = Clock::time_point() + 1h;
};

TEST_F(CredentialCacheTest, HoldsAMatchedPasswordForItsUserAndHashOnly) {
  cache_.Remember("ann", "pw", 7, "hash-1");
  EXPECT_TRUE(cache_.Holds("ann", "pw", 7, "hash-1"));
  EXPECT_FALSE(cache_.Holds("ann", "PW", 7, "hash-1"));
  EXPECT_FALSE(cache_.Holds("an", "npw", 7, "hash-1")) << "name and password stay apart";
  EXPECT_FALSE(cache_.Holds("bob", "pw", 7, "hash-1"));
  EXPECT_FALSE(cache_.Holds("ann", "pw", 8, "hash-1")) << "another user of that name";
  EXPECT_FALSE(cache_.Holds("ann", "pw", 7, "hash-2")) << "the credential changed";
  // The same lookup held at first; the mismatch just before erased the entry.
  EXPECT_FALSE(cache_.Holds("ann", "pw", 7, "hash-1")) << "a mismatch drops the entry";
}

TEST_F(CredentialCacheTest, EntriesExpireAndAreBounded) {
  cache_.Remember("ann", "pw", 7, "h");
  // Exactly the lifetime of 60 s is already too late.
  now_ += 60s;
  EXPECT_FALSE(cache_.Holds("ann", "pw", 7, "h"));

  for (const char* name : {"a", "b", "c", "d"}) {
    cache_.Remember(name, "pw", 1, "h");
    now_ += 1s;
  }
  // Three entries fit, so adding "d" pushed out "a".
  EXPECT_FALSE(cache_.Holds("a", "pw", 1, "h")) << "the oldest made room";
  for (const char* name : {"b", "c", "d"}) EXPECT_TRUE(cache_.Holds(name, "pw", 1, "h")) << name;
}

}  // namespace
