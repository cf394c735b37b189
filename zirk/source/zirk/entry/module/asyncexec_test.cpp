/*
 * Exercises a queued background job and an application run inside a service call. ExecAsyncTest
 * nests two action frames, calls the use case and then checks the job's status or its run counter,
 * so a refusal can be told from a job that has not run yet. ExecInServiceTest stores a list of two
 * steps, runs it and checks which steps ran or which error reached the journal.
 */
#include "entry/module/asyncexec.h"

#include "entry/module/shutdownlibrary.h"
#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/result.h"
#include "juxlib/runtime.h"
#include "state/testing/cachemodel.h"
#include "state/testing/testjob.h"
#include "steps/testing/steplisttest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// OVTZIRKExecAsync called as the kernel would: inside the frame of its own
// action, below the frame of the calling action.
class ExecAsyncTest : public CacheModelTest {
 protected:
  static constexpr JuxLib::ObjectId kExecAction = JuxLib::MakeId(kComponent, 40);
  static constexpr JuxLib::ObjectId kOtherAction = JuxLib::MakeId(kComponent, 41);

  void Build(JuxLib::ModelBuilder& b) override {
    b.Object(kExecAction, JuxLib::Meta::Sys(432), "execasync");
    b.Object(kOtherAction, JuxLib::Meta::Sys(432), "otheraction");
  }

  // The use case's result when `caller` calls it with `job`; `status`
  // receives parameter 2.
  HRESULT ExecAsync(JuxLib::ObjectId caller, const CJuxValue& job, CJuxValue* status = nullptr) {
    // The caller's frame has to be set up before the inner one, because the use case judges its
    // caller by the frame below its own. With kOtherAction outside and kExecAction inside, the
    // call is refused.
    CJuxObject target = Object(kAnn);
    const CJuxMethod outer = JuxLib::MakeMethod(Object(caller), target, {}, {});
    JuxLib::ActionFrame outer_frame(Object(caller), outer);
    CJuxMethod method = JuxLib::MakeMethod(Object(kExecAction), target, {}, {job});
    JuxLib::ActionFrame frame(Object(kExecAction), method);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    const HRESULT hr = OVTZIRKExecAsync(&target, &transaction, &method);
    // Only the job is passed in, so a value found at 2 was written by the use case.
    if (status != nullptr) *status = JuxLib::GetParameterValue(method, 2);
    return hr;
  }

  // A job that counts its runs.
  CJuxValue CountingJob() {
    return JuxLib::CJuxInterface::FromPointer(TestJob::Make([this] {
                                                ++runs_;
                                                return S_OK;
                                              }).Get());
  }

  // Atomic because the job counts on a pool worker while the test reads on its own thread.
  std::atomic<int> runs_{0};
};

TEST_F(ExecAsyncTest, QueuesTheJobForTheKernelsActionAndAnswersItsStatus) {
  CJuxValue status_value;
  ASSERT_EQ(ExecAsync(JuxId_SetResourceDirectory, CountingJob(), &status_value), S_OK);
  JuxLib::CJuxInterface status_interface;
  status_interface.Assign(status_value);
  ComPtr<IAJobStatus> status;
  ASSERT_EQ(status_interface.GetInterface()->QueryInterface(IAJobStatus::kIid, status.PutVoid()),
            S_OK);
  // The count may be read only after Wait, since the job can still be pending when the call
  // returns.
  EXPECT_EQ(status->Wait(), S_OK);
  EXPECT_EQ(runs_, 1);
}

TEST_F(ExecAsyncTest, AnotherCallerGetsErrorNotPermittedAndNothingIsQueued) {
  const HRESULT hr = ExecAsync(kOtherAction, CountingJob());
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrNotPermitted);
  // The expected text starts with the reference of kExecAction, the innermost action, not that of
  // kOtherAction.
  EXPECT_EQ(JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(hr)),
            Object(kExecAction).GetReference().GetChars() + std::string(" is not permitted here"));
  // Ending the pool first makes the zero final; a job queued by mistake could otherwise start
  // after the check.
  ShutdownLibrary();
  EXPECT_EQ(runs_, 0);
}

TEST_F(ExecAsyncTest, RefusesEmptyJobsAndJobsAfterTheShutdown) {
  EXPECT_EQ(ExecAsync(JuxId_SetResourceDirectory, CJuxValue()), E_INVALIDARG);
  EXPECT_EQ(ExecAsync(JuxId_SetResourceDirectory, JuxLib::CJuxString::FromCStr("text")),
            E_INVALIDARG);
  // The job is a valid one this time, so E_ABORT comes from the ended pool and not from the
  // argument.
  ShutdownLibrary();
  EXPECT_EQ(ExecAsync(JuxId_SetResourceDirectory, CountingJob()), E_ABORT);
}

class ExecInServiceTest : public StepListTest {
 protected:
  // Runs kPlainApp, of the steps A and B, in service.
  HRESULT ExecInService() {
    JuxLib::ActionRegistry::Get().Script(JuxId_NotifyApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    StoreValues(kPlainApp, JuxId_steps, List({Entry(kStepA), Entry(kStepB)}));
    CJuxObject application = Object(kPlainApp);
    CJuxMethod method = JuxLib::MakeMethod(Object(kCallAction), application, {}, {NewDictionary()});
    return OVTZIRKExecInService(&application, &transaction_, &method);
  }

  // Searches each line as serialized JSON, so the text may stand in any field.
  bool ErrorSent(const std::string& text) const {
    for (const nlohmann::json& line : journal_.Lines()) {
      if (line.dump().find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ExecInServiceTest, AnApplicationRunToItsEndAnswersSOk) {
  EXPECT_EQ(ExecInService(), S_OK);
  EXPECT_EQ(Ran(), (std::vector<ObjectId>{kStepA, kStepB}));
}

TEST_F(ExecInServiceTest, AnApplicationThatStopsEarlyIsAnIncompleteSequence) {
  const struct {
    std::int64_t answer;
    const char* state;
  } cases[] = {{kLeaveStop, "STEPSTATE_STOP"}, {kLeaveDetach, "STEPSTATE_DETACH"}};
  // Nothing here empties the journal between the cases, but each looks for its own state name, so
  // the STOP error cannot satisfy the DETACH check.
  for (const auto& c : cases) {
    answers_ = {c.answer};
    EXPECT_TRUE(FAILED(ExecInService())) << c.state;
    EXPECT_TRUE(ErrorSent(std::string("Incomplete sequence ") + c.state)) << c.state;
  }
}

}  // namespace
