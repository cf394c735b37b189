#include "entry/module/shutdownlibrary.h"

#include "juxlib/result.h"
#include "state/asyncjobpool.h"
#include "state/testing/cachemodel.h"
#include "state/testing/testjob.h"
#include "wytgui/debugabort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

class ShutdownLibraryTest : public CacheModelTest {
 protected:
  void Build(JuxLib::ModelBuilder&) override {}

  static std::string FailureText(HRESULT waited) {
    return JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(waited));
  }
};

TEST_F(ShutdownLibraryTest, BeforeAnyJobItStopsAPoolWithoutWorkers) {
  ShutdownLibrary();
  AsyncJobPool& pool = GetAsyncJobPool(false);
  EXPECT_EQ(pool.GetWorkerCount(), 0u);
  EXPECT_TRUE(pool.IsStopping());
  EXPECT_EQ(PutAsyncJob(TestJob::Make([] { return S_OK; }).Get(), nullptr), E_ABORT);
  ShutdownLibrary();
}

// The worker ends after its current job; the jobs still queued fail with
// E_ABORT and their waiters wake up.
TEST_F(ShutdownLibraryTest, QueuedJobsFailWithEAbortAndTheirWaitersWake) {
  SetSetting("ASYNCJOBPROCESSORTHREADS", "1");
  HoldingJob holding;
  ASSERT_EQ(PutAsyncJob(holding.Make().Get(), nullptr), S_OK);
  holding.WaitStarted();
  std::atomic<int> ran{0};
  ComPtr<IAJobStatus> queued[2];
  for (ComPtr<IAJobStatus>& status : queued) {
    ASSERT_EQ(PutAsyncJob(TestJob::Make([&] {
                            ++ran;
                            return S_OK;
                          }).Get(),
                          status.Put()),
              S_OK);
  }
  // The failure's text is set on the waiting thread's kernel.
  std::string waited;
  std::thread waiter([&] { waited = FailureText(queued[0]->Wait()); });
  std::thread shutdown([] { ShutdownLibrary(); });
  while (!GetAsyncJobPool(false).IsStopping()) std::this_thread::yield();
  holding.Release();
  shutdown.join();
  waiter.join();
  const std::string aborted = "The background job failed: " + WytGuiBase::GetErrorMessage(E_ABORT);
  EXPECT_EQ(waited, aborted);
  EXPECT_EQ(FailureText(queued[1]->Wait()), aborted);
  EXPECT_EQ(ran, 0);
}

}  // namespace
