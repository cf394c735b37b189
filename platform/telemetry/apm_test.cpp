// Uses the library as the system's loader does: opened by name with dlopen,
// entry points found with dlsym. Each test opens a copy of its own, which the
// loader cannot hand out again, so each sees the library configured afresh by
// its environment, as in a new process.
#include "telemetry/apm.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using ::testing::ElementsAre;

constexpr const char* kEntryPoints[] = {APM_ENTRY_POINTS(APM_ENTRY_POINT_NAME)};

// The entry points the tests call.
struct Entries {
  decltype(&APMRegisterModule) register_module;
  decltype(&APMModuleRegisterEvent) register_event;
  decltype(&APMHasActiveContext) has_active_context;
  decltype(&APMGetContext) get_context;
  decltype(&APMGetCurrentApplication) current_application;
  decltype(&APMAttachContext) attach;
  decltype(&APMReleaseContext) release;
  decltype(&APMGetSyncMark) get_mark;
  decltype(&APMSetSyncMark) set_mark;
  decltype(&APMIsConnected) is_connected;
  decltype(&APMEvent) event;
  decltype(&APMEventStr) event_str;
  decltype(&APMEventArgs) event_args;
  decltype(&APMEventParam) event_param;
  decltype(&APMParamInit) init;
  decltype(&APMParamAdd64) add64;
  decltype(&APMParamAddString) add_string;
  decltype(&APMParamFree) free_block;
};

// A copy of the build's library, opened and, as by the system, never closed;
// null when it cannot be opened. The copy's file goes at once.
void* OpenFreshLibrary() {
  std::string pattern = (std::filesystem::temp_directory_path() / "telemetrylib-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return nullptr;
  const std::filesystem::path copy = std::filesystem::path(pattern) / "libmorvik64.so";
  const char* build = std::getenv("OVT_BUILD_DIR");
  std::filesystem::copy_file(std::string(build ? build : ".") + "/lib/libmorvik64.so", copy);
  void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::filesystem::remove_all(pattern);
  return library;
}

class TelemetryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "telemetry-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    journal_ = dir_ / "telemetry.jsonl";
    // The library reads its environment at its first call, after SetUp.
    setenv("OVT_TELEMETRY_FILE", journal_.c_str(), 1);
    unsetenv("OVT_TELEMETRY_ACTIVE");
    library_ = OpenFreshLibrary();
    ASSERT_NE(library_, nullptr) << dlerror();
    Find(apm_.register_module, "APMRegisterModule");
    Find(apm_.register_event, "APMModuleRegisterEvent");
    Find(apm_.has_active_context, "APMHasActiveContext");
    Find(apm_.get_context, "APMGetContext");
    Find(apm_.current_application, "APMGetCurrentApplication");
    Find(apm_.attach, "APMAttachContext");
    Find(apm_.release, "APMReleaseContext");
    Find(apm_.get_mark, "APMGetSyncMark");
    Find(apm_.set_mark, "APMSetSyncMark");
    Find(apm_.is_connected, "APMIsConnected");
    Find(apm_.event, "APMEvent");
    Find(apm_.event_str, "APMEventStr");
    Find(apm_.event_args, "APMEventArgs");
    Find(apm_.event_param, "APMEventParam");
    Find(apm_.init, "APMParamInit");
    Find(apm_.add64, "APMParamAdd64");
    Find(apm_.add_string, "APMParamAddString");
    Find(apm_.free_block, "APMParamFree");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void* Library() const { return library_; }

  template <typename Function>
  void Find(Function*& entry, const char* name) const {
    entry = reinterpret_cast<Function*>(dlsym(library_, name));
    ASSERT_NE(entry, nullptr) << name;
  }

  // The journal's lines for entry point `call`, or all lines.
  std::vector<json> Lines(std::string_view call = {}) const {
    std::vector<json> lines;
    std::ifstream in(journal_);
    for (std::string line; std::getline(in, line);) {
      json parsed = json::parse(line);
      if (call.empty() || parsed["call"] == call) lines.push_back(std::move(parsed));
    }
    return lines;
  }

  Entries apm_{};
  void* library_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path journal_;
};

TEST_F(TelemetryTest, ExportsEveryEntryPoint) {
  for (const char* name : kEntryPoints) EXPECT_NE(dlsym(Library(), name), nullptr) << name;
  EXPECT_EQ(dlsym(Library(), "_ZN11ApmRecorder8Registry3GetEv"), nullptr)
      << "internals stay hidden";
}

TEST_F(TelemetryTest, RecordsModuleAndEventRegistration) {
  EXPECT_EQ(apm_.register_module("Zirk Application"), 1u);
  EXPECT_EQ(apm_.register_module("Zirk Application Controls"), 2u);
  apm_.register_event(1, 100, "zIrk-Request", nullptr);
  apm_.register_event(1, 202, "ProcessApplicationView", "appview{ovt:reference}");

  const auto modules = Lines("APMRegisterModule");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0]["title"], "Zirk Application");
  EXPECT_EQ(modules[0]["result"], 1);
  EXPECT_EQ(modules[1]["result"], 2);
  const auto events = Lines("APMModuleRegisterEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["moduleTitle"], "Zirk Application");
  EXPECT_EQ(events[0]["event"], 100);
  EXPECT_EQ(events[0]["name"], "zIrk-Request");
  EXPECT_TRUE(events[0]["schema"].is_null());
  EXPECT_EQ(events[1]["schema"], "appview{ovt:reference}");
  for (const json& line : Lines()) {
    EXPECT_TRUE(line["thread"].is_number_integer() && line["time"].is_number_integer()) << line;
  }
}

TEST_F(TelemetryTest, RecordsBeginAndEndWithResolvedNames) {
  const uint32_t module = apm_.register_module("Zirk Application");
  apm_.register_event(module, 216, "ReadViewResults", nullptr);
  ASSERT_NE(apm_.has_active_context(60), 0);
  apm_.event(module, 216, 60, 1);
  apm_.event(module, 216, 60, 2);
  apm_.event(module, 999, 60, 0);

  const auto events = Lines("APMEvent");
  ASSERT_EQ(events.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(events[i]["moduleTitle"], "Zirk Application");
    EXPECT_EQ(events[i]["eventName"], "ReadViewResults");
    EXPECT_EQ(events[i]["level"], 60);
    EXPECT_EQ(events[i]["kind"], i + 1);
    EXPECT_EQ(events[i]["context"].get<std::string>().size(), 32u);
  }
  EXPECT_EQ(events[0]["context"], events[1]["context"]);
  EXPECT_EQ(events[0]["thread"], events[1]["thread"]);
  EXPECT_LE(events[0]["time"], events[1]["time"]);
  EXPECT_FALSE(events[2].contains("eventName")) << "event 999 was never registered";
}

TEST_F(TelemetryTest, RecordsStringAndArgumentEvents) {
  apm_.event_str(1, 100, 0, 16, "request failed: \"quota\"\n");
  apm_.event_str(1, 100, 0, 16, nullptr);
  apm_.event_str(1, 100, 0, 16, "bad \xC3(");
  const uint8_t types[] = {2, 2};
  const int64_t values[] = {(int64_t{1} << 48) | 4711, -1};
  apm_.event_args(1, 202, 60, 1, 2, types, values, sizeof values);

  const auto strings = Lines("APMEventStr");
  ASSERT_EQ(strings.size(), 3u);
  EXPECT_EQ(strings[0]["kind"], 16);
  EXPECT_EQ(strings[0]["text"], "request failed: \"quota\"\n");
  EXPECT_TRUE(strings[1]["text"].is_null());
  EXPECT_EQ(strings[2]["text"], "bad \xEF\xBF\xBD(");
  const auto args = Lines("APMEventArgs");
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0]["count"], 2);
  EXPECT_EQ(args[0]["size"], 16);
  EXPECT_THAT(args[0]["types"].get<std::vector<int>>(), ElementsAre(2, 2));
  EXPECT_THAT(args[0]["values"].get<std::vector<int64_t>>(), ElementsAre(values[0], values[1]));
}

TEST_F(TelemetryTest, RecordsParameterBlock) {
  ApmParamBlock* block = apm_.init();
  ASSERT_NE(block, nullptr);
  apm_.add64(block, INT64_MIN);
  apm_.add_string(block, "userobject");
  apm_.add_string(block, nullptr);
  apm_.event_param(1, 1113, 50, 0, block);
  apm_.free_block(block);

  const auto events = Lines("APMEventParam");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["params"], json::parse(R"([-9223372036854775808, "userobject", ""])"));
  const json block_id = Lines("APMParamInit").at(0)["block"];
  EXPECT_EQ(events[0]["block"], block_id);
  EXPECT_EQ(Lines("APMParamFree").at(0)["block"], block_id);
  EXPECT_EQ(Lines("APMParamAddString").at(1)["value"], "");
}

TEST_F(TelemetryTest, AnswersWithoutJournal) {
  unsetenv("OVT_TELEMETRY_FILE");
  EXPECT_EQ(apm_.register_module("Zirk Application"), 1u);
  EXPECT_EQ(apm_.register_module("Zirk Application Controls"), 2u);
  EXPECT_NE(apm_.has_active_context(70), 0);
  ApmContext context{};
  EXPECT_NE(apm_.get_context(&context), 0);
  EXPECT_NE(context.bytes[8], 0) << "the context's serial number";
  EXPECT_EQ(apm_.is_connected(), 0);
  ApmParamBlock* block = apm_.init();
  EXPECT_NE(block, nullptr);
  apm_.free_block(block);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(TelemetryTest, InactiveRecorderHasOnlyAttachedContexts) {
  setenv("OVT_TELEMETRY_ACTIVE", "0", 1);
  ApmContext context;
  std::memset(&context, 0xAB, sizeof context);
  EXPECT_EQ(apm_.has_active_context(60), 0);
  EXPECT_EQ(apm_.get_context(&context), 0);
  EXPECT_EQ(context.bytes[0], 0) << "cleared";

  const ApmContext given{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  apm_.attach(7, &given);
  EXPECT_NE(apm_.has_active_context(60), 0);
  EXPECT_NE(apm_.get_context(&context), 0);
  EXPECT_EQ(std::memcmp(&context, &given, sizeof context), 0);
  apm_.release();
  EXPECT_EQ(apm_.has_active_context(60), 0);
  EXPECT_EQ(Lines("APMHasActiveContext").at(1)["context"], "0102030405060708090a0b0c0d0e0f10");
}

TEST_F(TelemetryTest, JobContextAndSyncMarkLinkThreads) {
  ApmContext context;
  ASSERT_NE(apm_.get_context(&context), 0);
  const uint32_t application = apm_.current_application();
  EXPECT_NE(application, 0u);

  ApmSyncMark mark{};
  std::thread worker([&] {
    apm_.attach(application, &context);
    apm_.event(1, 100, 0, 0);
    apm_.release();
    apm_.get_mark(&mark);
  });
  worker.join();
  apm_.set_mark(&mark);

  const auto events = Lines("APMEvent");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["context"], Lines("APMGetContext").at(0)["context"]);
  EXPECT_NE(events[0]["thread"], Lines("APMGetContext").at(0)["thread"]);
  EXPECT_FALSE(Lines("APMGetSyncMark").at(0).contains("context")) << "released before";
  EXPECT_EQ(Lines("APMSetSyncMark").at(0)["mark"], mark.value);
}

TEST_F(TelemetryTest, LinesOfConcurrentThreadsStayWhole) {
  constexpr int kThreads = 8;
  constexpr int kEvents = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      const std::string text(5000, static_cast<char>('a' + t));
      for (int i = 0; i < kEvents; ++i) apm_.event_str(1, 100, 0, 0, text.c_str());
    });
  }
  for (std::thread& thread : threads) thread.join();

  const auto lines = Lines();  // each line must parse on its own
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEvents));
  for (const json& line : lines) EXPECT_EQ(line["text"].get<std::string>().size(), 5000u);
}

}  // namespace
