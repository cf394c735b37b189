/*
 * Runs jobs on pools with real worker threads and checks the order they run in, the user and
 * transaction they see, and the errors and statuses they end with. Most tests build a pool of
 * their own, queue lambdas wrapped by TestJob and block on the status that Put handed out. Where
 * timing matters, a HoldingJob keeps the only worker busy until the test releases it. The lambdas
 * write to locals of the test by reference, so a test has to wait for its jobs before it reads
 * those locals or returns.
 */
#include "state/asyncjobpool.h"

#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/expressionobject.h"
#include "juxlib/kernelerror.h"
#include "juxlib/result.h"
#include "juxlib/transaction.h"
#include "state/asyncjobstatus.h"
#include "state/testing/cachemodel.h"
#include "state/testing/testjob.h"
#include "wytgui/debugabort.h"

#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxRuntime;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;

// A note pad whose text jobs read and write, Ann signed in.
class AsyncJobPoolTest : public NotePadTest {
 protected:
  // Queues a job that records `value` in `ran`.
  static ComPtr<IAJobStatus> PutRecording(AsyncJobPool& pool, std::vector<int>& ran, int value) {
    ComPtr<IAJobStatus> status;
    EXPECT_EQ(pool.Put(TestJob::Make([&ran, value] {
                         // Nothing locks `ran`, so this relies on a pool with a single worker, and
                         // on the caller waiting for the statuses before it reads the list.
                         ran.push_back(value);
                         return S_OK;
                       }).Get(),
                       status.Put()),
              S_OK);
    return status;
  }
};

TEST_F(AsyncJobPoolTest, JobsQueuedWhileTheWorkerIsBusyRunLastQueuedFirst) {
  AsyncJobPool pool(1);
  HoldingJob holding;
  ASSERT_EQ(pool.Put(holding.Make().Get(), nullptr), S_OK);
  // Without this wait the worker might not have taken the holding job yet, or might take job 1
  // before jobs 2 and 3 are queued, and the order would depend on timing.
  holding.WaitStarted();
  std::vector<int> ran;
  std::vector<ComPtr<IAJobStatus>> statuses;
  for (int job = 1; job <= 3; ++job) statuses.push_back(PutRecording(pool, ran, job));
  holding.Release();
  // Once every status is signalled, no job writes to `ran` any more and it can be compared.
  for (const ComPtr<IAJobStatus>& status : statuses) EXPECT_EQ(status->Wait(), S_OK);
  // Jobs 1, 2 and 3 were each put at the head of the stack, so job 3 is on top when the worker
  // comes free.
  EXPECT_EQ(ran, (std::vector<int>{3, 2, 1}));
}

// Each job logs in as the user who queued it and sees a copy of the
// queuing transaction: its own writes stay in the copy.
TEST_F(AsyncJobPoolTest, AJobRunsAsItsUserInACopyOfTheQueuingTransaction) {
  AsyncJobPool pool(2);
  for (JuxLib::ObjectId user : {kAnn, kBen}) {
    // The login changes with each turn while the pool stays the same, so a worker that served Ann
    // may also get Ben's job and has to switch users.
    ASSERT_EQ(CJuxRuntime::Login(Object(user)), S_OK);
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    ASSERT_EQ(
        Object(kPad).SetAttributeValue(transaction, Object(kNote), CJuxString::FromCStr("queued")),
        S_OK);
    // Put captures the transaction that is current on the calling thread, so it has to be set
    // before the job is queued.
    CJuxRuntime::SetThreadTransaction(transaction);
    JuxLib::ObjectId ran_as = 0;
    std::string seen;
    ComPtr<IAJobStatus> status;
    ASSERT_EQ(pool.Put(TestJob::Make([&] {
                         ran_as = CJuxRuntime::GetCurrentUser().GetID();
                         const CJuxTransaction copy = CJuxRuntime::GetThreadTransaction();
                         seen = Note(copy);
                         return Object(kPad).SetAttributeValue(copy, Object(kNote),
                                                               CJuxString::FromCStr("job"));
                       }).Get(),
                       status.Put()),
              S_OK);
    // The job may start only after this line, and it still has to see "queued", because its copy
    // belongs to the moment of queuing and not to the thread's present transaction.
    CJuxRuntime::SetThreadTransaction(CJuxTransaction());
    EXPECT_EQ(status->Wait(), S_OK);
    EXPECT_EQ(ran_as, user);
    EXPECT_EQ(seen, "queued");
    // The job wrote "job" to its copy; the queuing transaction still reads its own text.
    EXPECT_EQ(Note(transaction), "queued");
    EXPECT_EQ(Note(CJuxTransaction()), "") << "nothing committed";
  }
}

// Offers both interfaces that Put accepts and notes which one was called. The flags are plain
// bools written on the worker, so they are read only after the status was waited for.
class BothJob : public ComObjectRoot, public IAJob, public JuxLib::IJuxExpression {
 public:
  using Interfaces = ComInterfaces<IAJob, JuxLib::IJuxExpression>;

  HRESULT Execute() override {
    executed = true;
    return S_OK;
  }
  JuxLib::CJuxExpression GetExpression() override {
    expression_asked = true;
    return CJuxRuntime::Parse("1", JuxLib::kParseCompile);
  }

  bool executed = false;
  bool expression_asked = false;
};

TEST_F(AsyncJobPoolTest, AnObjectOfferingBothInterfacesRunsAsIAJob) {
  AsyncJobPool pool(1);
  // The test keeps its own reference, so that the flags can still be read once the pool is done
  // with the job.
  ComPtr<ComObject<BothJob>> job = ComObject<BothJob>::Create();
  ComPtr<IAJobStatus> status;
  ASSERT_EQ(pool.Put(job->GetUnknown(), status.Put()), S_OK);
  EXPECT_EQ(status->Wait(), S_OK);
  EXPECT_TRUE(job->executed);
  EXPECT_FALSE(job->expression_asked);
}

// A kernel expression is evaluated; its failure (to compile or to evaluate)
// is the job's and reaches the waiter as a kernel error.
TEST_F(AsyncJobPoolTest, AnExpressionJobIsEvaluated) {
  AsyncJobPool pool(1);
  // The second text breaks off inside its parenthesis and fails to compile; the third stands for a
  // failure during evaluation.
  const struct {
    const char* text;
    bool fails;
  } cases[] = {{"1 + 1", false}, {"'a' + (1 +", true}, {"JUX.1.2100.1.999.name", true}};
  for (const auto& c : cases) {
    ComPtr<JuxLib::IJuxExpression> expression =
        JuxLib::CreateExpressionObject(CJuxRuntime::Parse(c.text, JuxLib::kParseCompile));
    ComPtr<IAJobStatus> status;
    // Put accepts even the text that did not compile, since that failure belongs to the job and
    // shows only in Wait.
    ASSERT_EQ(pool.Put(expression.Get(), status.Put()), S_OK) << c.text;
    const HRESULT waited = status->Wait();
    EXPECT_EQ(FAILED(waited), c.fails) << c.text;
    if (c.fails) {
      // Wait set this error on the waiting thread; the worker's own kernel error is not what is
      // read here.
      EXPECT_NE(JuxLib::GetKernelError().error, 0u) << c.text;
    }
  }
}

// A job queued with a status from inside a running job shares that job's
// status, which is signalled only once both ended.
TEST_F(AsyncJobPoolTest, ANestedJobSharesTheStatusOfTheJobThatQueuedIt) {
  AsyncJobPool pool(1);
  HoldingJob inner;
  HRESULT inner_put = E_FAIL;
  // A pointer that is not null to begin with, so that finding null later proves that the nested
  // Put wrote to it.
  IAJobStatus* inner_status = reinterpret_cast<IAJobStatus*>(1);
  ComPtr<IAJobStatus> outer_status;
  ASSERT_EQ(pool.Put(TestJob::Make([&] {
                       // Queued from inside a running job, so no new status is handed out: the
                       // outer status now counts 2 pending jobs.
                       inner_put = pool.Put(inner.Make().Get(), &inner_status);
                       return S_OK;
                     }).Get(),
                     outer_status.Put()),
            S_OK);
  // The only worker runs the inner job once the outer one has ended.
  inner.WaitStarted();
  EXPECT_EQ(inner_put, S_OK);
  EXPECT_EQ(inner_status, nullptr);
  // The outer job's end took the count from 2 to 1, and the inner job is still held, so the event
  // is not set yet.
  EXPECT_FALSE(static_cast<AsyncJobStatus*>(outer_status.Get())->IsDone());
  inner.Release();
  EXPECT_EQ(outer_status->Wait(), S_OK);
}

// A failed job's waiter gets the job's error on the kernel: the error the
// job set, else ErrJobFailed, with the job's message.
TEST_F(AsyncJobPoolTest, WaitingForAFailedJobSetsItsErrorOnTheKernel) {
  AsyncJobPool pool(1);
  // In the first case the job's finished text, "x is not permitted here", is stored as the
  // message, and Wait passes it to the same error as its argument, so the ending appears twice. In
  // the second case there is no error object, so Wait takes ErrJobFailed and puts the system's
  // text into it.
  const struct {
    const char* name;
    std::function<HRESULT()> body;
    JuxLib::ObjectId error;
    std::string message;
  } cases[] = {
      {"error set", [] { return JuxLib::CJuxResult().SetError(*JuxRef_ErrNotPermitted(), "x"); },
       JuxId_ErrNotPermitted, "x is not permitted here is not permitted here"},
      {"plain failure", [] { return E_ACCESSDENIED; }, JuxId_ErrJobFailed,
       "The background job failed: " + WytGuiBase::GetErrorMessage(E_ACCESSDENIED)},
  };
  for (const auto& c : cases) {
    ComPtr<IAJobStatus> status;
    ASSERT_EQ(pool.Put(TestJob::Make(c.body).Get(), status.Put()), S_OK) << c.name;
    const HRESULT waited = status->Wait();
    EXPECT_TRUE(FAILED(waited)) << c.name;
    EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.name;
    EXPECT_EQ(CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(waited)), c.message)
        << c.name;
  }
}

TEST_F(AsyncJobPoolTest, WorkersComeFromTheSetting) {
  const struct {
    std::optional<std::string> setting;
    std::uint32_t workers;
  } cases[] = {{std::nullopt, 8}, {"2", 2}, {"0", 0}, {"x", 0}, {"2x", 0}, {"", 0}};
  // A missing setting gives the default of 8, while "2x" gives 0 and not 2, because the whole text
  // has to be a decimal number.
  for (const auto& c : cases) {
    SetSetting("ASYNCJOBPROCESSORTHREADS", c.setting);
    EXPECT_EQ(GetAsyncJobWorkerCount(), c.workers) << c.setting.value_or("unset");
  }
}

TEST_F(AsyncJobPoolTest, TheProcessPoolStartsTheWorkersOfTheSetting) {
  // The setting has to be in place before the first GetAsyncJobPool of the process, since the pool
  // is created there with its number of workers.
  SetSetting("ASYNCJOBPROCESSORTHREADS", "2");
  AsyncJobPool& pool = GetAsyncJobPool(false);
  // The flag counts only on the call that creates the pool, so true here does not take the workers
  // away.
  EXPECT_EQ(&GetAsyncJobPool(true), &pool) << "created once";
  EXPECT_EQ(pool.GetWorkerCount(), 2u);
  // Two jobs that wait for each other hold both workers, named by now.
  std::latch running(3);
  // The latch waits for 3 arrivals: the two jobs and the test's own thread. One worker cannot run
  // both jobs, as the first would block it, so passing the latch proves that two workers are
  // running.
  for (int job = 0; job < 2; ++job) {
    ASSERT_EQ(pool.Put(TestJob::Make([&] {
                         running.arrive_and_wait();
                         return S_OK;
                       }).Get(),
                       nullptr),
              S_OK);
  }
  running.arrive_and_wait();
  EXPECT_EQ(CountJobWorkers(), 2);
  // These jobs were queued without a status, so it is Terminate, by waiting for the workers to
  // end, that keeps them from using `running` after it is gone.
  EXPECT_TRUE(pool.Terminate());
  EXPECT_EQ(CountJobWorkersAfterJoin(), 0);
}

// What the pool refuses, and the status it hands out for a refused job.
TEST_F(AsyncJobPoolTest, RefusedJobs) {
  // A pool without workers turns the job away before a status is made, so `status` stays null.
  AsyncJobPool idle(0);
  ComPtr<IAJobStatus> status;
  EXPECT_EQ(idle.Put(TestJob::Make([] { return S_OK; }).Get(), status.Put()), kErrNoJobWorkers);
  EXPECT_FALSE(status);

  AsyncJobPool pool(1);
  EXPECT_EQ(pool.Put(nullptr, status.Put()), E_INVALIDARG);
  JuxLib::CJuxInterface dictionary;
  // A dictionary is a real object, so this reaches the check of the interfaces and not the one for
  // null.
  ASSERT_EQ(dictionary.Assign(CJuxRuntime::CreateDictionary()), S_OK);
  EXPECT_EQ(pool.Put(dictionary.GetInterface(), status.Put()), E_INVALIDARG)
      << "neither IAJob nor an expression";
  EXPECT_FALSE(status);

  EXPECT_TRUE(pool.Terminate());
  EXPECT_TRUE(pool.Terminate()) << "once";
  bool ran = false;
  EXPECT_EQ(pool.Put(TestJob::Make([&] {
                       ran = true;
                       return S_OK;
                     }).Get(),
                     status.Put()),
            E_ABORT);
  // Unlike the refusals above, a stopped pool still hands out a status. It is already signalled as
  // failed, so the Wait below returns at once.
  ASSERT_TRUE(status) << "the refused job's status";
  EXPECT_EQ(CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(status->Wait())),
            "The background job failed: " + WytGuiBase::GetErrorMessage(E_ABORT));
  EXPECT_FALSE(ran);
}

}  // namespace
