// CTest runs each test in its own process, so each binds the entry table
// afresh, to the library its test names.
#include "h/apmloader.h"

#include "h/testdata/telemetryjournal.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;

TEST(ApmLoaderTest, BindsEachEntryPointToTheLibrarysOwn) {
  TelemetryJournal journal;
  ApmContext context{};
  ApmSyncMark mark{};
  uint64_t token = 0;
  char version[32];
  const int64_t values[] = {1};
  const uint8_t types[] = {2};

  // Every entry point once, in slot order.
  apm::APMConnect("collector");
  apm::APMDisconnect();
  const uint32_t application = apm::APMRegisterApplication("app");
  apm::APMRegisterApplicationProperty(application, "key", "description");
  apm::APMRegisterApplicationValue(application, "key", "description", "value");
  apm::APMUnregisterApplication(application);
  const uint32_t module = apm::APMRegisterModule("module");
  apm::APMUnregisterModule(module);
  apm::APMRegisterFilterValue(module, "key", "value");
  apm::APMModuleRegisterEvent(module, 1, "event", nullptr);
  const uint32_t counter = apm::APMRegisterCounter(module, "counter", "ms");
  apm::APMUpdateCounterAttributes(counter, "attributes");
  apm::APMUnregisterCounter(counter);
  apm::APMGetCurrentApplication();
  apm::APMCreateContext(application);
  apm::APMGetContext(&context);
  apm::APMAttachContext(application, &context);
  apm::APMReleaseContext();
  apm::APMGetSyncMark(&mark);
  apm::APMSetSyncMark(&mark);
  apm::APMHasActiveContext(60);
  apm::APMReport(module, 60, "text");
  apm::APMReportValue(module, 60, "key", 5);
  apm::APMReportContent(module, 60, "ab", 2);
  apm::APMReportFileHandle(module, 60, 2);
  apm::APMIsConnected();
  apm::APMEvent(module, 1, 60, 0);
  apm::APMEventStr(module, 1, 60, 0, "text");
  apm::APMEventArgs(module, 1, 60, 0, 1, types, values, sizeof values);
  apm::APMTimeEventArgs(0, module, 1, 60, 0, 1, types, values, sizeof values);
  ApmParamBlock* block = apm::APMParamInit();
  apm::APMParamAdd32(block, 1);
  apm::APMParamAdd64(block, 2);
  apm::APMParamAddString(block, "three");
  apm::APMParamFree(block);
  apm::APMEventParam(module, 1, 60, 0, nullptr);
  apm::APMTimeEventParam(0, module, 1, 60, 0, nullptr);
  apm::APMTimeDiffMS(apm::APMTimeGet(), 0);  // called in argument order: APMTimeGet first
  EXPECT_NE(apm::APMIsCompatible(sizeof version, version), 0);
  apm::APMDetachThread(&token);
  apm::APMAttachThread(token);
  apm::APMGetApplicationLogLevel(application, 60);
  const ApmTx tx = apm::APMTxCreateContext(application);
  apm::APMTxGetCurrentApplication(tx);  // after slot 44, which makes the held context
  apm::APMTxGetContext(tx, &context);
  apm::APMTxAttachContext(application, &context);
  apm::APMTxReleaseContext(tx);
  apm::APMTxGetSyncMark(tx, &mark);
  apm::APMTxSetSyncMark(tx, &mark);
  apm::APMTxHasActiveContext(tx, 60);
  apm::APMTxFlush(tx);
  apm::APMTxEvent(tx, module, 1, 60, 0);
  apm::APMTxEventStr(tx, module, 1, 60, 0, "text");
  apm::APMTxEventArgs(tx, module, 1, 60, 0, 1, types, values, sizeof values);
  apm::APMTxEventParam(tx, module, 1, 60, 0, nullptr);
  apm::APMTxReport(tx, module, 60, "text");
  apm::APMTxReportValue(tx, module, 60, "key", 5);

  // The journal follows slot order but for the version, which the loader
  // registers with the first application, and the held context, made first.
  std::vector<std::string> expected = {APM_ENTRY_POINTS(APM_ENTRY_POINT_NAME)};
  const auto at = [&expected](std::string_view name) {
    return std::find(expected.begin(), expected.end(), name);
  };
  expected.insert(at("APMRegisterApplication") + 1, "APMRegisterApplicationValue");
  std::iter_swap(at("APMTxGetCurrentApplication"), at("APMTxCreateContext"));
  std::vector<std::string> calls;
  for (const json& line : journal.Lines()) calls.push_back(line["call"]);
  EXPECT_EQ(calls, expected);
}

TEST(ApmLoaderTest, FirstApplicationRegistersTheVersionOnce) {
  TelemetryJournal journal;
  std::vector<uint32_t> applications(8);
  std::vector<std::thread> threads;
  for (uint32_t& application : applications) {
    threads.emplace_back([&application] { application = apm::APMRegisterApplication("app"); });
  }
  for (std::thread& thread : threads) thread.join();
  apm::APMRegisterApplication("later");

  EXPECT_EQ(journal.Lines("APMRegisterApplication").size(), 9u);
  const auto versions = journal.Lines("APMRegisterApplicationValue");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]["key"], "apm:mvklibVersion");
  EXPECT_EQ(versions[0]["value"], "25.0.86");
  EXPECT_NE(std::find(applications.begin(), applications.end(), versions[0]["application"]),
            applications.end());
}

TEST(ApmLoaderTest, WithoutTheLibrarySubstitutesAnswer) {
  apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");

  EXPECT_EQ(apm::APMRegisterApplication("app"), 0u);
  EXPECT_EQ(apm::APMRegisterModule("Zirk Application"), 0u);
  EXPECT_EQ(apm::APMHasActiveContext(60), 0);
  EXPECT_EQ(apm::APMGetCurrentApplication(), 0u);
  EXPECT_EQ(apm::APMParamInit(), nullptr);
  EXPECT_FALSE(apm::APMGetApplicationLogLevel(1, 60));
  EXPECT_EQ(apm::APMTxCreateContext(1), 0u);

  ApmContext context;
  std::memset(&context, 0xAB, sizeof context);
  EXPECT_EQ(apm::APMGetContext(&context), 0);
  EXPECT_EQ(context.bytes[0] | context.bytes[15], 0) << "cleared";
  uint64_t token = 42;
  EXPECT_EQ(apm::APMDetachThread(&token), 0);
  EXPECT_EQ(token, 0u);

  // Calls without a result do nothing (and must not fail).
  const uint8_t types[] = {2};
  const int64_t values[] = {1};
  apm::APMEvent(0, 100, 0, 1);
  apm::APMEventStr(0, 100, 0, 16, nullptr);
  apm::APMTimeEventArgs(1, 0, 200, 60, 1, 1, types, values, sizeof values);
  apm::APMTimeEventParam(1, 0, 200, 60, 2, nullptr);
  apm::APMParamAddString(nullptr, "text");
  apm::APMParamFree(nullptr);
  apm::APMModuleRegisterEvent(0, 100, "zIrk-Request", nullptr);
}

TEST(ApmLoaderTest, WithoutTheLibraryIsCompatibleExplains) {
  apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");
  struct Case {
    uint32_t size;
    std::string text;
  };
  const std::string message = "The library could not be loaded or is too old.";
  const Case cases[] = {{1, ""}, {10, "The libra"}, {47, message}, {64, message}};
  for (const Case& c : cases) {
    std::string buffer(c.size, 'x');
    EXPECT_EQ(apm::APMIsCompatible(c.size, buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.c_str()), c.text) << c.size;
    EXPECT_EQ(buffer.back(), '\0') << c.size;
  }
}

TEST(ApmLoaderTest, MissingTimedEventsFallBackToTheUntimed) {
  const TestLibrary partial(TestLibrary::InBuild("libovtpartialapm.so"));
  apm::SetLibraryForTesting(partial.path());
  const uint8_t types[] = {2};
  const int64_t values[] = {1};

  apm::APMTimeEventArgs(1, 1, 202, 60, 1, 1, types, values, sizeof values);
  apm::APMTimeEventParam(1, 1, 1113, 50, 0, nullptr);
  EXPECT_EQ(apm::APMRegisterModule("Zirk Application"), 0u) << "an entry point the library lacks";

  const auto calls = partial.Entry<const char* (*)()>("PartialApmCalls");
  ASSERT_NE(calls, nullptr);
  EXPECT_STREQ(calls(), "APMEventArgs 202\nAPMEventParam 1113\n");
}

}  // namespace
