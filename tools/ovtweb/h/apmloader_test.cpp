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
  Apm::APMConnect("collector");
  Apm::APMDisconnect();
  const uint32_t application = Apm::APMRegisterApplication("app");
  Apm::APMRegisterApplicationProperty(application, "key", "description");
  Apm::APMRegisterApplicationValue(application, "key", "description", "value");
  Apm::APMUnregisterApplication(application);
  const uint32_t module = Apm::APMRegisterModule("module");
  Apm::APMUnregisterModule(module);
  Apm::APMRegisterFilterValue(module, "key", "value");
  Apm::APMModuleRegisterEvent(module, 1, "event", nullptr);
  const uint32_t counter = Apm::APMRegisterCounter(module, "counter", "ms");
  Apm::APMUpdateCounterAttributes(counter, "attributes");
  Apm::APMUnregisterCounter(counter);
  Apm::APMGetCurrentApplication();
  Apm::APMCreateContext(application);
  Apm::APMGetContext(&context);
  Apm::APMAttachContext(application, &context);
  Apm::APMReleaseContext();
  Apm::APMGetSyncMark(&mark);
  Apm::APMSetSyncMark(&mark);
  Apm::APMHasActiveContext(60);
  Apm::APMReport(module, 60, "text");
  Apm::APMReportValue(module, 60, "key", 5);
  Apm::APMReportContent(module, 60, "ab", 2);
  Apm::APMReportFileHandle(module, 60, 2);
  Apm::APMIsConnected();
  Apm::APMEvent(module, 1, 60, 0);
  Apm::APMEventStr(module, 1, 60, 0, "text");
  Apm::APMEventArgs(module, 1, 60, 0, 1, types, values, sizeof values);
  Apm::APMTimeEventArgs(0, module, 1, 60, 0, 1, types, values, sizeof values);
  ApmParamBlock* block = Apm::APMParamInit();
  Apm::APMParamAdd32(block, 1);
  Apm::APMParamAdd64(block, 2);
  Apm::APMParamAddString(block, "three");
  Apm::APMParamFree(block);
  Apm::APMEventParam(module, 1, 60, 0, nullptr);
  Apm::APMTimeEventParam(0, module, 1, 60, 0, nullptr);
  Apm::APMTimeDiffMS(Apm::APMTimeGet(), 0);  // called in argument order: APMTimeGet first
  EXPECT_NE(Apm::APMIsCompatible(sizeof version, version), 0);
  Apm::APMDetachThread(&token);
  Apm::APMAttachThread(token);
  Apm::APMGetApplicationLogLevel(application, 60);
  const ApmTx tx = Apm::APMTxCreateContext(application);
  Apm::APMTxGetCurrentApplication(tx);  // after slot 44, which makes the held context
  Apm::APMTxGetContext(tx, &context);
  Apm::APMTxAttachContext(application, &context);
  Apm::APMTxReleaseContext(tx);
  Apm::APMTxGetSyncMark(tx, &mark);
  Apm::APMTxSetSyncMark(tx, &mark);
  Apm::APMTxHasActiveContext(tx, 60);
  Apm::APMTxFlush(tx);
  Apm::APMTxEvent(tx, module, 1, 60, 0);
  Apm::APMTxEventStr(tx, module, 1, 60, 0, "text");
  Apm::APMTxEventArgs(tx, module, 1, 60, 0, 1, types, values, sizeof values);
  Apm::APMTxEventParam(tx, module, 1, 60, 0, nullptr);
  Apm::APMTxReport(tx, module, 60, "text");
  Apm::APMTxReportValue(tx, module, 60, "key", 5);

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
    threads.emplace_back([&application] { application = Apm::APMRegisterApplication("app"); });
  }
  for (std::thread& thread : threads) thread.join();
  Apm::APMRegisterApplication("later");

  EXPECT_EQ(journal.Lines("APMRegisterApplication").size(), 9u);
  const auto versions = journal.Lines("APMRegisterApplicationValue");
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(versions[0]["key"], "apm:mvklibVersion");
  EXPECT_EQ(versions[0]["value"], "25.0.86");
  EXPECT_NE(std::find(applications.begin(), applications.end(), versions[0]["application"]),
            applications.end());
}

TEST(ApmLoaderTest, WithoutTheLibrarySubstitutesAnswer) {
  Apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");

  EXPECT_EQ(Apm::APMRegisterApplication("app"), 0u);
  EXPECT_EQ(Apm::APMRegisterModule("Zirk Application"), 0u);
  EXPECT_EQ(Apm::APMHasActiveContext(60), 0);
  EXPECT_EQ(Apm::APMGetCurrentApplication(), 0u);
  EXPECT_EQ(Apm::APMParamInit(), nullptr);
  EXPECT_FALSE(Apm::APMGetApplicationLogLevel(1, 60));
  EXPECT_EQ(Apm::APMTxCreateContext(1), 0u);

  ApmContext context;
  std::memset(&context, 0xAB, sizeof context);
  EXPECT_EQ(Apm::APMGetContext(&context), 0);
  EXPECT_EQ(context.bytes[0] | context.bytes[15], 0) << "cleared";
  uint64_t token = 42;
  EXPECT_EQ(Apm::APMDetachThread(&token), 0);
  EXPECT_EQ(token, 0u);

  // Calls without a result do nothing (and must not fail).
  const uint8_t types[] = {2};
  const int64_t values[] = {1};
  Apm::APMEvent(0, 100, 0, 1);
  Apm::APMEventStr(0, 100, 0, 16, nullptr);
  Apm::APMTimeEventArgs(1, 0, 200, 60, 1, 1, types, values, sizeof values);
  Apm::APMTimeEventParam(1, 0, 200, 60, 2, nullptr);
  Apm::APMParamAddString(nullptr, "text");
  Apm::APMParamFree(nullptr);
  Apm::APMModuleRegisterEvent(0, 100, "zIrk-Request", nullptr);
}

TEST(ApmLoaderTest, WithoutTheLibraryIsCompatibleExplains) {
  Apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");
  struct Case {
    uint32_t size;
    std::string text;
  };
  const std::string message = "The library could not be loaded or is too old.";
  const Case cases[] = {{1, ""}, {10, "The libra"}, {47, message}, {64, message}};
  for (const Case& c : cases) {
    std::string buffer(c.size, 'x');
    EXPECT_EQ(Apm::APMIsCompatible(c.size, buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.c_str()), c.text) << c.size;
    EXPECT_EQ(buffer.back(), '\0') << c.size;
  }
}

TEST(ApmLoaderTest, MissingTimedEventsFallBackToTheUntimed) {
  const TestLibrary partial(TestLibrary::InBuild("libovtpartialapm.so"));
  Apm::SetLibraryForTesting(partial.Path());
  const uint8_t types[] = {2};
  const int64_t values[] = {1};

  Apm::APMTimeEventArgs(1, 1, 202, 60, 1, 1, types, values, sizeof values);
  Apm::APMTimeEventParam(1, 1, 1113, 50, 0, nullptr);
  EXPECT_EQ(Apm::APMRegisterModule("Zirk Application"), 0u) << "an entry point the library lacks";

  const auto calls = partial.Entry<const char* (*)()>("PartialApmCalls");
  ASSERT_NE(calls, nullptr);
  EXPECT_STREQ(calls(), "APMEventArgs 202\nAPMEventParam 1113\n");
}

}  // namespace
