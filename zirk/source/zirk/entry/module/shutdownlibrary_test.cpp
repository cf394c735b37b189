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
#include <vector>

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

// Four request threads queue a thousand jobs each on two workers while a
// fifth shuts the library down midway: every accepted job ends once, done
// or aborted, every waiter returns, and no job starts after the shutdown.
TEST_F(ShutdownLibraryTest, StressJobsQueuedAroundTheShutdownEachEndOnce) {
  constexpr int kQueuers = 4;
  constexpr int kJobs = 1000;
  SetSetting("ASYNCJOBPROCESSORTHREADS", "2");
  ASSERT_EQ(GetAsyncJobPool(false).GetWorkerCount(), 2u);
  std::vector<std::atomic<int>> runs(kQueuers * kJobs);
  std::atomic<bool> shut{false};
  std::atomic<int> late{0};
  std::atomic<int> put{0};
  struct Tally {
    int queued = 0;
    int done = 0;
    int aborted = 0;
    int refused = 0;
    int other = 0;
  };
  std::vector<Tally> tallies(kQueuers);
  const std::string aborted = "The background job failed: " + WytGuiBase::GetErrorMessage(E_ABORT);
  std::vector<std::thread> queuers;
  for (int q = 0; q < kQueuers; ++q) {
    queuers.emplace_back([&, q] {
      ASSERT_EQ(JuxLib::CJuxRuntime::BootStatic(), S_OK);
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kAnn)), S_OK);
      std::vector<std::pair<int, ComPtr<IAJobStatus>>> accepted;
      for (int i = 0; i < kJobs; ++i) {
        const int job = q * kJobs + i;
        ComPtr<IAJobStatus> status;
        const HRESULT hr = PutAsyncJob(TestJob::Make([&, job] {
                                         if (shut.load()) late.fetch_add(1);
                                         runs[job].fetch_add(1);
                                         return S_OK;
                                       }).Get(),
                                       status.Put());
        put.fetch_add(1);
        put.notify_all();
        if (hr == S_OK) {
          accepted.emplace_back(job, std::move(status));
        } else if (hr == E_ABORT) {
          ++tallies[q].refused;
        } else {
          ++tallies[q].other;
        }
      }
      tallies[q].queued = static_cast<int>(accepted.size());
      for (auto& [job, status] : accepted) {
        const HRESULT waited = status->Wait();
        const int ran = runs[job].load();
        if (waited == S_OK && ran == 1) {
          ++tallies[q].done;
        } else if (FAILED(waited) && ran == 0 && FailureText(waited) == aborted) {
          ++tallies[q].aborted;
        } else {
          ++tallies[q].other;
        }
      }
    });
  }
  std::thread shutdown([&] {
    for (int seen = put.load(); seen < kQueuers * kJobs / 2; seen = put.load()) put.wait(seen);
    ShutdownLibrary();
    shut.store(true);
  });
  shutdown.join();
  for (std::thread& queuer : queuers) queuer.join();

  Tally total;
  for (const Tally& tally : tallies) {
    total.queued += tally.queued;
    total.done += tally.done;
    total.aborted += tally.aborted;
    total.refused += tally.refused;
    total.other += tally.other;
  }
  EXPECT_EQ(total.other, 0);
  EXPECT_EQ(total.done + total.aborted, total.queued);
  EXPECT_EQ(total.queued + total.refused, kQueuers * kJobs);
  EXPECT_GE(total.queued, kQueuers * kJobs / 2) << "every job put before the shutdown is queued";
  EXPECT_EQ(late.load(), 0);
  int ran = 0;
  for (const std::atomic<int>& count : runs) ran += count.load();
  EXPECT_EQ(ran, total.done);
}

}  // namespace
