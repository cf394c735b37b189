// The demo's requests in process, through the host's request object: the
// host shows neither its status record nor the kernel's objects over HTTP.
// The kernel is booted as ovthost boots it with demo.conf (the demo model,
// requests of this machine signed in as anna).
#include "host/hostrequest.h"
#include "host/kernelboot.h"
#include "host/kernelhandler.h"
#include "host/statusrecord.h"
#include "host/testing/loopbackget.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kVisits = "JUX.1.2000.1.131";

// What one request answered and left in its status record.
struct Served {
  HostResponse response;
  RequestStatusText status;
};

class DemoRecordTest : public testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Store::Get().Reset();
    HostOptions options;
    options.model_dir = OVT_MODEL_DIR;
    options.model = std::string(OVT_MODEL_DIR) + "/demo.json";
    std::string error;
    ASSERT_EQ(BootKernel(options, &error), S_OK) << error;
    ASSERT_TRUE(authenticator_.Prepare(&error)) << error;
  }

  Served Serve(const std::string& query) {
    ComPtr<ComObject<HostRequest>> request = HostRequest::Create(LoopbackGet(query));
    handler_.Handle(request.Get());
    RequestStatusRecord* record = nullptr;
    EXPECT_EQ(request->GetStatusRecord(&record), S_OK);
    Served served{{}, ReadRequestStatus(*record)};
    served.response = request->Finish();
    return served;
  }

  // The counter of anna's home folder, as committed.
  static std::int64_t Visits() {
    const JuxLib::Store& store = JuxLib::Store::Get();
    const JuxLib::CJuxTransaction committed;
    return store.MakeObject(store.FindByReference("OVTDEMO:inbox"))
        .GetAttributeValue(committed, store.MakeObject(store.FindByReference("OVTDEMO:visitcount")))
        .ToInteger();
  }

  Authenticator authenticator_{HostAuth::kLoopbackUser, "anna"};
  KernelHandler handler_{authenticator_};
};

TEST_F(DemoRecordTest, VisitsCommitsTheCounterOncePerRequest) {
  ASSERT_EQ(Visits(), 0);
  for (std::int64_t run = 1; run <= 2; ++run) {
    const Served served = Serve(std::string("xhr=1&ax=") + kVisits);
    EXPECT_EQ(served.response.status, 200) << served.response.body;
    EXPECT_EQ(Visits(), run);
  }
}

TEST_F(DemoRecordTest, TheStatusRecordHoldsTheRequestHistory) {
  const RequestStatusText status = Serve(std::string("xhr=1&ax=") + kVisits).status;
  EXPECT_EQ(status.application_reference, "OVTDEMO@1.2000:visits");
  EXPECT_NE(status.receive_done_ticks, 0u) << "the request's form was read";
  EXPECT_EQ(status.s2_received + status.s3_received, 0u) << "a new start brings no state";
}

}  // namespace
