/*
 * Tests events with real threads that wait on one shared event and count their releases. The two
 * reset modes are told apart by how many waiters a single SetEvent lets through.
 */
#include "win/event.h"

#include "win/system.h"
#include "win/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Waiter {
  HANDLE event;
  std::atomic<int>* released;
};

DWORD WaitOnce(void* raw) {
  auto* waiter = static_cast<Waiter*>(raw);
  // The 5-second limit lets the thread end, and Join return, even if the event never releases it.
  if (WaitForSingleObject(waiter->event, 5000) == WAIT_OBJECT_0) ++*waiter->released;
  return 0;
}

// Waiters on one event; each counts itself once its wait succeeded.
class Waiters {
 public:
  // The threads keep a pointer to waiter_, so this object must outlive them; the destructor
  // therefore joins before the members go.
  Waiters(HANDLE event, int count) : waiter_{event, &released_} {
    for (int i = 0; i < count; ++i) {
      threads_.emplace_back(CreateNamedThread("waiter", 0, WaitOnce, &waiter_));
    }
  }
  ~Waiters() { Join(); }

  int Released() const { return released_; }
  void Join() {
    // May run twice, by the test and again by the destructor: the handle of an ended thread stays
    // signalled.
    for (ScopedHandle& thread : threads_) WaitForSingleObject(thread.Get(), INFINITE);
  }

 private:
  std::atomic<int> released_{0};
  Waiter waiter_;
  std::vector<ScopedHandle> threads_;
};

TEST(EventTest, ManualResetReleasesAllAndStaysSignalled) {
  ScopedHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event);
  // A timeout of 0 only polls the state.
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_TIMEOUT);
  Waiters waiters(event.Get(), 3);
  // A thread that starts waiting after this call still gets through, because the event stays
  // signalled.
  SetEvent(event.Get());
  waiters.Join();
  EXPECT_EQ(waiters.Released(), 3);
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
  ResetEvent(event.Get());
  EXPECT_EQ(WaitForSingleObject(event.Get(), 20), WAIT_TIMEOUT);
}

TEST(EventTest, AutoResetReleasesOneWaiter) {
  ScopedHandle event(CreateEventW(nullptr, FALSE, TRUE, nullptr));
  // The initial signal is used up here, so the next poll times out.
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_TIMEOUT);
  Waiters waiters(event.Get(), 3);
  SetEvent(event.Get());
  while (waiters.Released() == 0) Sleep(1);
  // Gives a wrongly released second waiter time to show up in the count.
  Sleep(50);
  EXPECT_EQ(waiters.Released(), 1);
  // Each set waits until the previous release was counted; sets in quick succession could merge
  // into one signal and leave a waiter behind.
  for (int expected = 2; expected <= 3; ++expected) {
    SetEvent(event.Get());
    while (waiters.Released() < expected) Sleep(1);
  }
}

TEST(EventTest, RefusesNamesAndBadHandles) {
  EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, u"name"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(nullptr));
  // A valid handle of the wrong kind, so the refusal comes from the type check and not the null
  // check.
  ScopedHandle thread(CreateNamedThread(
      "not an event", 0, [](void*) -> DWORD { return 0; }, nullptr));
  EXPECT_FALSE(SetEvent(thread.Get()));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
