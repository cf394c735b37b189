/*
 * Checks how slot numbers, per-thread tables and the cache version work together. The tests build
 * caches through the typed getter or store them by slot number, then compare addresses and a count
 * of living objects to see which caches were shared, replaced or destroyed. The exact numbers they
 * expect, for slots and for versions, hold because each test starts with an empty registry and an
 * unraised version.
 */
#include "state/enginecacheregistry.h"

#include "h/threadslot.h"
#include "state/enginestatecache.h"
#include "state/expressioncache.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// A cache that counts its objects, so that a test sees which are destroyed.
template <int kKind>
class CountedCache final : public EngineCacheData {
 public:
  // Kind 0 has one slot name and every other kind shares the second, so two instantiations at most
  // can be told apart by slot.
  static constexpr const char* kSlotName = kKind == 0 ? "CountedCache!0" : "CountedCache!1";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("CountedCache");

  CountedCache() { ++alive; }
  ~CountedCache() override { --alive; }

  int uses = 0;
  // Each instantiation has a counter of its own. It is a plain int: the tests that use a second
  // thread join it before they read the counter again.
  static inline int alive = 0;
};

TEST(EngineCacheRegistryTest, ANameKeepsItsNumberAndTheRegistryGrowsByNewNamesOnly) {
  // Each test runs in a process of its own: these are the first names.
  EXPECT_EQ(GetEngineCacheIndex("First!First"), 0u);
  EXPECT_EQ(GetEngineCacheIndex("Second!Second"), 1u);
  EXPECT_EQ(GetEngineCacheIndex("First!First"), 0u);
  // The spelling with small letters is a new name and takes number 2, which pushes the next new
  // name to 3.
  EXPECT_EQ(GetEngineCacheIndex("first!first"), 2u) << "names compare case-sensitively";
  EXPECT_EQ(GetEngineCacheIndex("Third!Third"), 3u);
}

TEST(EngineCacheRegistryTest, TwoThreadsGetTwoCachesInOneSlot) {
  EngineCacheRef<CountedCache<0>> mine = GetEngineCache<CountedCache<0>>();
  ASSERT_TRUE(mine.IsKept());
  // The 7 marks this thread's object. The other thread must read 0 from its own, and the initial
  // -1 of their_uses shows that it read at all.
  mine->uses = 7;
  const std::uint16_t index = GetEngineCacheIndexOf<CountedCache<0>>();
  CountedCache<0>* theirs = nullptr;
  std::uint16_t their_index = 0;
  int their_uses = -1;
  std::thread([&] {
    EngineCacheRef<CountedCache<0>> cache = GetEngineCache<CountedCache<0>>();
    theirs = cache.get();
    their_uses = cache->uses;
    their_index = GetEngineCacheIndexOf<CountedCache<0>>();
    EXPECT_EQ(GetEngineCacheData(their_index), cache.get());
  }).join();
  EXPECT_EQ(their_index, index);
  EXPECT_NE(theirs, mine.get());
  EXPECT_EQ(their_uses, 0);
  // The thread's table goes with its thread-local objects, before join returns, so the count is
  // back at this thread's one cache.
  EXPECT_EQ(CountedCache<0>::alive, 1) << "the other thread's exit destroyed its cache";
  EXPECT_EQ(GetEngineCache<CountedCache<0>>().get(), mine.get());
  EXPECT_EQ(GetEngineCacheData(index), mine.get());
}

TEST(EngineCacheRegistryTest, SlotsBeyondTheTableHoldNothing) {
  // The fillers take the numbers 0 to kSlotCount - 1, so the next new name gets the first number
  // without a slot.
  for (int i = 0; i < EngineCacheTable::kSlotCount; ++i) {
    GetEngineCacheIndex("Filler!" + std::to_string(i));
  }
  EXPECT_EQ(GetEngineCacheData(EngineCacheTable::kSlotCount), nullptr);
  // 0xFFFF is also the number a full registry returns for a new name.
  EXPECT_EQ(GetEngineCacheData(0xFFFF), nullptr);
  // The call takes ownership even when it stores nothing, so the caller must not expect to use the
  // object after a null result.
  EXPECT_EQ(SetEngineCacheData(EngineCacheTable::kSlotCount, std::make_unique<CountedCache<1>>()),
            nullptr);
  EXPECT_EQ(CountedCache<1>::alive, 0) << "a cache not kept is destroyed";

  // The 51st name: its getter still answers, with a cache for one use.
  EXPECT_GE(GetEngineCacheIndexOf<CountedCache<1>>(), EngineCacheTable::kSlotCount);
  {
    EngineCacheRef<CountedCache<1>> cache = GetEngineCache<CountedCache<1>>();
    EXPECT_FALSE(cache.IsKept());
    EXPECT_EQ(CountedCache<1>::alive, 1);
  }
  EXPECT_EQ(CountedCache<1>::alive, 0);
}

TEST(EngineCacheRegistryTest, SetStoresInTheSlotThatGetReads) {
  const std::uint16_t index = GetEngineCacheIndex("Stored!Stored");
  // Registering a name builds no cache, so the slot is still empty here.
  EXPECT_EQ(GetEngineCacheData(index), nullptr);
  auto cache = std::make_unique<CountedCache<0>>();
  // The address is taken before the move, which leaves the unique_ptr null.
  EngineCacheData* raw = cache.get();
  EXPECT_EQ(SetEngineCacheData(index, std::move(cache)), raw);
  EXPECT_EQ(GetEngineCacheData(index), raw);
  SetEngineCacheData(index, std::make_unique<CountedCache<0>>());
  EXPECT_EQ(CountedCache<0>::alive, 1) << "the slot's former cache is destroyed";
}

TEST(EngineCacheRegistryTest, AThreadWithoutATableGetsAThrowAwayOnePerCall) {
  std::thread([] {
    // The thread's exit handler has run: it can keep no table any more.
    EngineCacheTableSlot::Get();
    // From here on each request for a table gives one that is not kept, as at a late stage of a
    // thread's exit.
    EngineCacheTableSlot::ThreadExit();
    EngineCacheRef<CountedCache<0>> first = GetEngineCache<CountedCache<0>>();
    EngineCacheRef<CountedCache<0>> second = GetEngineCache<CountedCache<0>>();
    EXPECT_FALSE(first.IsKept());
    EXPECT_NE(first.get(), second.get());
    // Each handle took its cache out of its throw-away table and owns it, so both live until the
    // handles go.
    EXPECT_EQ(CountedCache<0>::alive, 2);
    const std::uint16_t index = GetEngineCacheIndexOf<CountedCache<0>>();
    // The third object is destroyed inside the call, which is why the count below is still 2.
    EXPECT_EQ(SetEngineCacheData(index, std::make_unique<CountedCache<0>>()), nullptr);
    EXPECT_EQ(GetEngineCacheData(index), nullptr);
    EXPECT_EQ(CountedCache<0>::alive, 2);
  }).join();
  EXPECT_EQ(CountedCache<0>::alive, 0);
}

TEST(EngineCacheRegistryTest, AVersionChangeEmptiesTheTableOnceAtTheNextCheck) {
  // The handle is a temporary, but the pointer stays valid because the thread's table keeps the
  // cache.
  CountedCache<0>* before = GetEngineCache<CountedCache<0>>().get();
  // Fills a second cache, so that the count of 0 further down shows the whole table was emptied
  // and not one slot.
  GetExpressionCache()->Lookup("1 + 1");
  EngineCache::CheckVersion();
  EXPECT_EQ(GetEngineCache<CountedCache<0>>().get(), before) << "no change, nothing emptied";

  EngineCache::RaiseVersion();
  // Raising changes just the process-wide number. Reading a slot does not compare versions, so the
  // old cache is still returned.
  EXPECT_EQ(GetEngineCacheData(GetEngineCacheIndexOf<CountedCache<0>>()), before)
      << "caches stay until the thread's next request";
  EngineCache::CheckVersion();
  EXPECT_EQ(CountedCache<0>::alive, 0);
  EXPECT_EQ(GetEngineCacheData(GetEngineCacheIndexOf<CountedCache<0>>()), nullptr);
  EXPECT_EQ(GetExpressionCache()->Count(), 0u);

  CountedCache<0>* after = GetEngineCache<CountedCache<0>>().get();
  // The check before took over the current version, so this one finds no difference and leaves the
  // new cache alone.
  EngineCache::CheckVersion();
  EXPECT_EQ(GetEngineCache<CountedCache<0>>().get(), after) << "emptied once only";
  EXPECT_EQ(CountedCache<0>::alive, 1);
}

TEST(EngineCacheRegistryTest, ATableMadeAfterAChangeHasTheNewVersion) {
  // Two raises bring the version to 2. The thread's table is created afterwards and starts with
  // that number, so its first check has nothing to empty.
  EngineCache::RaiseVersion();
  EngineCache::RaiseVersion();
  std::thread([] {
    CountedCache<0>* cache = GetEngineCache<CountedCache<0>>().get();
    EngineCache::CheckVersion();
    EXPECT_EQ(GetEngineCache<CountedCache<0>>().get(), cache);
    EXPECT_EQ(EngineCacheTableSlot::Get()->cache_version, 2u);
  }).join();
}

TEST(EngineCacheRegistryTest, ANestedRequestLeavesTheRunningRequestsCaches) {
  CountedCache<0>* cache = GetEngineCache<CountedCache<0>>().get();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  {
    // While this object lives it is the thread's current engine state, which makes CheckVersion
    // return before it touches the table.
    const EngineState running(S_OK, transaction, JuxLib::CJuxValue(), JuxLib::CJuxObject(), "IIS",
                              0);
    EngineCache::RaiseVersion();
    EngineCache::CheckVersion();
    EXPECT_EQ(GetEngineCache<CountedCache<0>>().get(), cache);
    EXPECT_EQ(GetEngineStateCache()->top, &running);
  }
  // The skipped check did not take over the new version, so the difference is still there and the
  // table is emptied now.
  EngineCache::CheckVersion();
  EXPECT_EQ(CountedCache<0>::alive, 0);
}

}  // namespace
