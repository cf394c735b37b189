/*
 * Checks the order and number of handler calls at thread end, and the immediate call that also
 * withdraws a handler. The handlers append their names to one string, which the main thread reads
 * only once the worker has ended.
 */
#include "wytgui/threadexit.h"

#include "win/tls.h"
#include "wytgui/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using namespace WytGuiBase;

// A per-thread record kept in a system slot and freed by its exit handler,
// as the system's caches do: the handler reads the slot itself.
DWORD g_slot = TlsAlloc();
std::string g_order;
std::atomic<int> g_records_freed{0};

struct Record {
  int value = 0;
};

void FreeRecord() {
  auto* record = static_cast<Record*>(TlsGetValue(g_slot));
  if (record != nullptr && record->value == 42) ++g_records_freed;
  delete record;
  // A non-null mark that the clean-up ran; the second test looks for it.
  TlsSetValue(g_slot, reinterpret_cast<void*>(~std::uintptr_t{0}));
  g_order += "record ";
}

void Late() { g_order += "late "; }

void First() {
  g_order += "first ";
  // Late's priority is below FreeRecord's, yet it runs last: the list being run is fixed by now,
  // so Late waits for the next round.
  SetThreadExitHandler(Late, 0);
}

class Worker : public Thread {
 public:
  using Thread::Thread;
  ~Worker() override { Wait(); }

 protected:
  void Run() override {
    TlsSetValue(g_slot, new Record{42});
    SetThreadExitHandler(FreeRecord, 0x7fffffff);
    SetThreadExitHandler(First, 0);
    SetThreadExitHandler(FreeRecord, 0x7fffffff);
  }
};

TEST(ThreadExitTest, HandlersRunAtThreadEndInPriorityOrderWithSlotsReadable) {
  Worker worker("zIrk Async Job Thread");
  ASSERT_TRUE(worker.Start());
  EXPECT_EQ(worker.Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(g_records_freed, 1);
  EXPECT_EQ(g_order, "first record late ");
}

TEST(ThreadExitTest, DoThreadExitHandlerRunsNowAndWithdrawsEverywhere) {
  g_order.clear();
  // The value 1 keeps this record out of g_records_freed.
  TlsSetValue(g_slot, new Record{1});
  ASSERT_TRUE(SetThreadExitHandler(FreeRecord, 0x7fffffff));
  DoThreadExitHandler(FreeRecord);
  EXPECT_EQ(g_order, "record ");
  EXPECT_EQ(TlsGetValue(g_slot), reinterpret_cast<void*>(~std::uintptr_t{0}));
}

}  // namespace
