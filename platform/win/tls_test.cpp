#include "win/tls.h"

#include "win/handle.h"
#include "win/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

namespace {

void* const kMarker = reinterpret_cast<void*>(~std::uintptr_t{0});

DWORD g_record_slot = TLS_OUT_OF_INDEXES;
DWORD g_plain_slot = TLS_OUT_OF_INDEXES;
std::atomic<int> g_freed{0};
std::atomic<bool> g_plain_seen{false};
void* g_after_exit = nullptr;

struct Record {
  int value;
};

// Frees the thread's record, as the system's per-thread caches do, and marks
// the slot as belonging to an ended thread.
void FreeRecord(void* value) {
  auto* record = static_cast<Record*>(value);
  g_plain_seen = TlsGetValue(g_plain_slot) == &g_plain_seen;
  EXPECT_EQ(TlsGetValue(g_record_slot), nullptr);
  if (record->value == 42) ++g_freed;
  delete record;
  TlsSetValue(g_record_slot, kMarker);
  g_after_exit = TlsGetValue(g_record_slot);
}

DWORD UseSlots(void*) {
  TlsSetValue(g_plain_slot, &g_plain_seen);
  TlsSetValue(g_record_slot, new Record{42});
  return 0;
}

HANDLE StartThread(ThreadProc proc, void* argument = nullptr) {
  return CreateNamedThread("tls test", 0, proc, argument);
}

class TlsTest : public testing::Test {
 protected:
  void SetUp() override {
    g_freed = 0;
    g_record_slot = TlsAlloc();
    g_plain_slot = TlsAlloc();
    ASSERT_NE(g_record_slot, TLS_OUT_OF_INDEXES);
    ASSERT_NE(g_plain_slot, TLS_OUT_OF_INDEXES);
    ASSERT_TRUE(TlsSetExitHandler(g_record_slot, FreeRecord));
  }
  void TearDown() override {
    TlsFree(g_record_slot);
    TlsFree(g_plain_slot);
  }
};

TEST_F(TlsTest, ExitHandlerGetsValueWhileOtherSlotsStayReadable) {
  for (int i = 0; i < 3; ++i) {
    ScopedHandle thread(StartThread(UseSlots));
    ASSERT_TRUE(thread);
    ASSERT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
  }
  EXPECT_EQ(g_freed, 3);
  EXPECT_TRUE(g_plain_seen);
  EXPECT_EQ(g_after_exit, kMarker);
}

TEST_F(TlsTest, ThreadWithoutValueRunsNoHandler) {
  ScopedHandle thread(StartThread([](void*) -> DWORD { return 0; }));
  ASSERT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(g_freed, 0);
}

TEST_F(TlsTest, ValuesArePerThreadAndReusedSlotStartsEmpty) {
  int mine = 1;
  ASSERT_TRUE(TlsSetValue(g_plain_slot, &mine));
  void* seen_by_other = &mine;
  ScopedHandle thread(StartThread(
      [](void* out) -> DWORD {
        *static_cast<void**>(out) = TlsGetValue(g_plain_slot);
        return 0;
      },
      &seen_by_other));
  ASSERT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(seen_by_other, nullptr);
  EXPECT_EQ(TlsGetValue(g_plain_slot), &mine);

  ASSERT_TRUE(TlsFree(g_plain_slot));
  DWORD reused = TlsAlloc();
  ASSERT_EQ(reused, g_plain_slot);
  EXPECT_EQ(TlsGetValue(reused), nullptr);
}

TEST_F(TlsTest, InvalidIndexIsRefused) {
  for (DWORD index : {DWORD{100000}, TLS_OUT_OF_INDEXES}) {
    EXPECT_EQ(TlsGetValue(index), nullptr);
    EXPECT_FALSE(TlsSetValue(index, &g_freed));
    EXPECT_FALSE(TlsFree(index));
  }
}

}  // namespace
