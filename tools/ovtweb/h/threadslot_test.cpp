/*
 * Follows a record of ThreadSlot from creation to destruction: kept by its thread, destroyed by
 * the exit handler, and replaced by a record per call once the slot was left, was freed or never
 * had an index. The slot's state and index and the counter `alive` are static per record type, so
 * the number each test gives its Record keeps the tests apart. The counter shows when records go.
 */
#include "h/threadslot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace {

// A record kind of its own per test, so that each test starts with a fresh
// slot.
template <int kKind>
struct Record {
  explicit Record(DWORD creator) : creator_thread(creator) { ++alive; }
  ~Record() { --alive; }
  const DWORD creator_thread;
  static inline std::atomic<int> alive{0};
};

TEST(ThreadSlotTest, ThreadKeepsOneRecordThatItsExitDestroys) {
  using Slot = ThreadSlot<Record<1>>;
  Slot::Allocate();
  EXPECT_EQ(Slot::GetState(), Slot::kAllocated);
  std::thread([] {
    ThreadRecord<Record<1>> first = Slot::Get();
    EXPECT_TRUE(first.IsKept());
    EXPECT_EQ(first->creator_thread, GetCurrentThreadId());
    // The second Get finds the first record's pointer in the slot, so both handles name one
    // object.
    EXPECT_EQ(Slot::Get().get(), first.get());
  }).join();
  EXPECT_EQ(Record<1>::alive, 0);
}

TEST(ThreadSlotTest, AfterItsExitHandlerAThreadGetsRecordsOfItsOwnPerCall) {
  using Slot = ThreadSlot<Record<2>>;
  std::thread([] {
    EXPECT_TRUE(Slot::Get().IsKept());
    // Called by hand, the handler leaves its marker in the slot. A further run at the thread's end
    // finds the marker and deletes nothing.
    Slot::ThreadExit();
    EXPECT_EQ(Record<2>::alive, 0);
    {
      ThreadRecord<Record<2>> late = Slot::Get();
      EXPECT_FALSE(late.IsKept());
      EXPECT_EQ(late->creator_thread, GetCurrentThreadId());
      EXPECT_EQ(Record<2>::alive, 1);
    }
    EXPECT_EQ(Record<2>::alive, 0);
  }).join();
  EXPECT_EQ(Record<2>::alive, 0);
}

TEST(ThreadSlotTest, UnloadDestroysTheCallersRecordAndLaterCallsShareNothing) {
  using Slot = ThreadSlot<Record<3>>;
  Slot::Allocate();
  EXPECT_TRUE(Slot::Get().IsKept());
  Slot::Free();
  EXPECT_EQ(Slot::GetState(), Slot::kFreed);
  EXPECT_EQ(Record<3>::alive, 0);

  constexpr int kThreads = 2;
  // Both records must be alive at once: without the wait, one thread could free its record and the
  // other get the same address, and the comparison below would fail.
  std::barrier both_hold(kThreads);
  std::vector<Record<3>*> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ThreadRecord<Record<3>> record = Slot::Get();
      EXPECT_FALSE(record.IsKept());
      seen[i] = record.get();
      both_hold.arrive_and_wait();
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(Record<3>::alive, 0);
}

TEST(ThreadSlotTest, WithoutASlotIndexEveryCallGetsARecordOfItsOwn) {
  using Slot = ThreadSlot<Record<4>>;
  std::vector<DWORD> taken;
  // Uses up the indexes before the first Get, because a slot allocates its index once and keeps
  // the outcome.
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);

  {
    ThreadRecord<Record<4>> record = Slot::Get();
    EXPECT_FALSE(record.IsKept());
    EXPECT_EQ(Record<4>::alive, 1);
  }
  EXPECT_EQ(Record<4>::alive, 0);
  for (DWORD index : taken) TlsFree(index);
}

}  // namespace
