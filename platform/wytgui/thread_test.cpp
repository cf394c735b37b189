/*
 * Starts threads through small derived classes, one that its owner waits for and one that deletes
 * itself, and checks what Start and Wait return.
 */
#include "wytgui/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using WytGuiBase::Thread;

class Once : public Thread {
 public:
  using Thread::Thread;
  // Waits while runs_ and the override of Run still exist; the base destructor would be too late
  // for that.
  ~Once() override { Wait(); }
  int Runs() const { return runs_; }

 protected:
  void Run() override { ++runs_; }

 private:
  std::atomic<int> runs_{0};
};

TEST(ThreadTest, StartsOnceAndWaits) {
  Once once("zIrk Async Job Thread", 1 << 20);
  EXPECT_EQ(once.Wait(0), WAIT_FAILED);
  ASSERT_TRUE(once.Start());
  EXPECT_FALSE(once.Start());
  EXPECT_EQ(once.Wait(), WAIT_OBJECT_0);
  EXPECT_EQ(once.Runs(), 1);
  EXPECT_EQ(once.GetName(), "zIrk Async Job Thread");
}

class SelfDeleting : public Thread {
 public:
  explicit SelfDeleting(std::atomic<bool>* done) : Thread("PrepareThread"), done_(done) {}
  // Tells the test that the deletion happened, as the test may not touch the object after Start.
  ~SelfDeleting() override { *done_ = true; }

 protected:
  void Run() override {}

 private:
  std::atomic<bool>* done_;
};

TEST(ThreadTest, SelfDeletingBodyFreesItself) {
  std::atomic<bool> done{false};
  ASSERT_TRUE((new SelfDeleting(&done))->Start(true));
  while (!done) std::this_thread::yield();
}

}  // namespace
