#include "h/engineerror.h"

#include "h/apmloader.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(EngineErrorTest, SendsTraceErrorAndSetsTheGenericKernelError) {
  TelemetryJournal journal;
  const HRESULT code = ReportEngineError(WytGuiBase::AnsiStr("invalid step index 7"));
  EXPECT_TRUE(FAILED(code));
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  EXPECT_EQ(error.error, JuxId_ErrEngine);
  EXPECT_EQ(error.code, code);
  EXPECT_EQ(JuxLib::Address::FromID(error.error).ToString(), "JUX.1.1001.1.32480");

  EXPECT_EQ(ReportEngineErrorText(nullptr), code) << "every message gives the generic code";
  const auto events = journal.Lines("APMEventParam");
  ASSERT_EQ(events.size(), 2u);
  for (const json& event : events) {
    EXPECT_EQ(event["event"], 227);
    EXPECT_EQ(event["level"], 60);
    EXPECT_EQ(event["kind"], 16);
  }
  EXPECT_EQ(events[0]["params"], json({0, "invalid step index 7"}));
  EXPECT_EQ(events[1]["params"], json({0, ""}));
}

TEST(EngineErrorTest, AServerFaultSendsItsReasonAndSetsItsOwnKernelError) {
  TelemetryJournal journal;
  const HRESULT code = ReportServerFault("cannot create unique directory \"/f\": Not a directory");
  EXPECT_TRUE(FAILED(code));
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  EXPECT_EQ(error.error, JuxId_ErrServerFault);
  EXPECT_EQ(error.code, code);
  const auto events = journal.Lines("APMEventParam");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], 227);
  EXPECT_EQ(events[0]["params"],
            json({0, "cannot create unique directory \"/f\": Not a directory"}));
}

TEST(EngineErrorTest, WithoutTheTelemetryLibraryStillFails) {
  Apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");
  const HRESULT code = ReportEngineErrorText("no request channel");
  EXPECT_TRUE(FAILED(code));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrEngine);
}

}  // namespace
