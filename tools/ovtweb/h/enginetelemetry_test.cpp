// The engine's module against the recording telemetry library. Each test runs
// in its own process (CTest), so each registers the module afresh.
#include "h/enginetelemetry.h"

#include "h/apmloader.h"
#include "h/testdata/telemetryjournal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The recording library gives every thread a telemetry context unless
// OVT_TELEMETRY_ACTIVE is "0".
class EngineTelemetryTest : public ::testing::Test {
 protected:
  TelemetryJournal journal_;
};

// The fields of an event line that the tests compare, with `extra` ones.
json Event(const char* call, int event, int level, int kind, const json& extra = json::object()) {
  json fields = {{"call", call}, {"event", event}, {"level", level}, {"kind", kind}};
  fields.update(extra);
  return fields;
}

// A line reduced to the fields of Event and those named.
json Fields(const json& line, std::initializer_list<const char*> extra = {}) {
  json fields = {{"call", line["call"]},
                 {"event", line["event"]},
                 {"level", line["level"]},
                 {"kind", line["kind"]}};
  for (const char* name : extra) fields[name] = line[name];
  return fields;
}

std::vector<json> EventLines(const TelemetryJournal& journal) {
  std::vector<json> events;
  for (const json& line : journal.Lines()) {
    if (line.contains("kind")) events.push_back(line);
  }
  return events;
}

TEST_F(EngineTelemetryTest, RegistersTheModuleAndEveryEventOnFirstUse) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  EXPECT_EQ(&GetEngineTelemetryModule(), &module);

  const auto modules = journal_.Lines("APMRegisterModule");
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0]["title"], "Zirk Application");
  EXPECT_NE(module.Id(), 0u);
  EXPECT_EQ(modules[0]["result"], module.Id());
  EXPECT_TRUE(module.Records()) << "the journal keeps every call";

  const auto events = journal_.Lines("APMModuleRegisterEvent");
  ASSERT_EQ(events.size(), 119u);
  ASSERT_EQ(std::size(kEngineEvents), 119u);
  std::set<int> ids;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const EngineEventInfo& info = kEngineEvents[i];
    EXPECT_EQ(events[i]["module"], module.Id());
    EXPECT_EQ(events[i]["event"], info.id);
    EXPECT_EQ(events[i]["name"], info.name);
    EXPECT_EQ(events[i]["schema"], info.schema ? json(info.schema) : json(nullptr));
    ids.insert(events[i]["event"].get<int>());
  }
  EXPECT_EQ(ids.size(), 119u) << "identifiers are unique";

  // Rows of the table, typed in again.
  const std::vector<json> samples = {
      {100, "zIrk-Request", nullptr},
      {225, "LogErrorText", "errtext"},
      {287, "ValueListContext::GetInplaceApplication",
       "target{ovt:name};objclass{ovt:reference};attrdef{ovt:reference};path{ovt:reference}"},
      {1000, "Value", "value"},
      {1116, "Aspect Info", "isquery;object{ovt:name};aspect{ovt:name}"},
  };
  for (const json& sample : samples) {
    const auto row = std::find_if(events.begin(), events.end(),
                                  [&](const json& line) { return line["event"] == sample[0]; });
    ASSERT_NE(row, events.end()) << sample;
    EXPECT_EQ(json::array({(*row)["event"], (*row)["name"], (*row)["schema"]}), sample);
  }
}

TEST_F(EngineTelemetryTest, TimedOperationsSendNestedPairs) {
  {
    TimedEvent application = TimeEngineOperation<kEventProcessApplication>();
    ASSERT_TRUE(application.Wanted());
    application.BeginObjects({4711});
    {
      TimedEvent values = TimeEngineOperation<kEventValueListContextWriteValues>();
      values.BeginParams({int64_t{1} << 40, 1, std::string("20")});
      values.BeginParams({2});  // ignored: already begun
    }
    TimedEvent get = TimeEngineOperation<kEventZirkStateserverGet>();
    get.BeginText("/state/1");
  }

  const auto events = EventLines(journal_);
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(Fields(events[0], {"values"}), Event("APMEventArgs", 200, 60, 1, {{"values", {4711}}}));
  EXPECT_EQ(Fields(events[1], {"params"}),
            Event("APMEventParam", 257, 60, 1, {{"params", {int64_t{1} << 40, 1, "20"}}}));
  EXPECT_EQ(Fields(events[2]), Event("APMEvent", 257, 60, 2));
  EXPECT_EQ(Fields(events[3], {"text"}), Event("APMEventStr", 229, 60, 1, {{"text", "/state/1"}}));
  EXPECT_EQ(Fields(events[4]), Event("APMEvent", 229, 60, 2));
  EXPECT_EQ(Fields(events[5]), Event("APMEvent", 200, 60, 2));
  for (const json& event : events) EXPECT_EQ(event["module"], GetEngineTelemetryModule().Id());
}

TEST_F(EngineTelemetryTest, WithoutContextOnlyRequestRoadPairsAndErrorsGoOut) {
  setenv("OVT_TELEMETRY_ACTIVE", "0", 1);
  {
    TimedEvent request = TimeEngineOperation<kEventZirkRequest>();
    request.Begin();
    {
      TimedEvent application = TimeEngineOperation<kEventProcessApplication>();
      EXPECT_FALSE(application.Wanted());
      // A context that appears during the operation changes nothing.
      const ApmContext context{{1, 2, 3}};
      Apm::APMAttachContext(1, &context);
      application.BeginObjects({4711});
    }
    SendEngineError<kEventZirkRequest>("the request failed");
    SendEngineError<kEventTraceError>(nullptr);
  }

  const auto events = EventLines(journal_);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(Fields(events[0]), Event("APMEvent", 100, 0, 1));
  EXPECT_EQ(Fields(events[1], {"text"}),
            Event("APMEventStr", 100, 0, 16, {{"text", "the request failed"}}));
  EXPECT_EQ(Fields(events[2], {"text"}), Event("APMEventStr", 227, 60, 16, {{"text", nullptr}}));
  EXPECT_EQ(Fields(events[3]), Event("APMEvent", 100, 0, 2));
}

TEST_F(EngineTelemetryTest, ParameterBlocksKeepSchemaOrder) {
  const TelemetryModule& module = GetEngineTelemetryModule();
  const std::string value = "visible";
  module.SendParams(kEventLogStateValue, kTelemetryLevelState, kTelemetrySingle, {"name", value});
  module.SendParams(kEventReceiveSizeDetail, kTelemetryLevelRequest, kTelemetrySingle,
                    {uint32_t{4000000000}, -1, static_cast<const char*>(nullptr)});
  module.SendObjects(kEventBranchObject, kTelemetryLevelBranch, kTelemetrySingle, {1, 2, 3, 4, 5});

  const auto params = journal_.Lines("APMEventParam");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0]["params"], json({"name", "visible"}));
  EXPECT_EQ(params[1]["params"], json({4000000000, -1, ""}));
  const auto args = journal_.Lines("APMEventArgs");
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0]["count"], 4);
  EXPECT_EQ(args[0]["values"], json({1, 2, 3, 4}));
  EXPECT_EQ(journal_.Lines("APMParamFree").size(), 2u) << "every block is released";
}

TEST_F(EngineTelemetryTest, AfterUnloadNothingIsSent) {
  TelemetryModule& module = GetEngineTelemetryModule();
  const uint32_t id = module.Id();
  {
    TimedEvent application = TimeEngineOperation<kEventProcessApplication>();
    application.Begin();
    module.Unregister();
    module.Unregister();
    SendEngineError<kEventZirkRequest>("after unload");
    TimedEvent request = TimeEngineOperation<kEventZirkRequest>();
    EXPECT_FALSE(request.Wanted());
  }

  EXPECT_FALSE(module.Active());
  EXPECT_EQ(module.Id(), 0u);
  const auto unregistered = journal_.Lines("APMUnregisterModule");
  ASSERT_EQ(unregistered.size(), 1u);
  EXPECT_EQ(unregistered[0]["module"], id);
  const auto events = EventLines(journal_);
  ASSERT_EQ(events.size(), 1u) << "the begin event only";
  EXPECT_EQ(Fields(events[0]), Event("APMEvent", 200, 60, 1));
}

TEST(EngineTelemetryWithoutLibraryTest, EveryCallIsANoOp) {
  Apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");
  const TelemetryModule& module = GetEngineTelemetryModule();
  EXPECT_TRUE(module.Active());
  EXPECT_EQ(module.Id(), 0u);
  EXPECT_FALSE(module.Records());

  TimedEvent request = TimeEngineOperation<kEventZirkRequest>();
  EXPECT_TRUE(request.Wanted()) << "sent to module 0, where the substitutes drop it";
  request.Begin();
  TimedEvent application = TimeEngineOperation<kEventProcessApplication>();
  EXPECT_FALSE(application.Wanted());
  SendEngineError<kEventZirkRequest>("failed");
  module.SendParams(kEventLogStateValue, kTelemetryLevelState, kTelemetrySingle, {"name", "value"});
  module.SendObjects(kEventBranchObject, kTelemetryLevelBranch, kTelemetrySingle, {1});
}

// The library loaded, but without a journal to keep what it gets.
TEST(EngineTelemetryUnkeptTest, TheModuleIsActiveButRecordsNothing) {
  unsetenv("OVT_TELEMETRY_FILE");
  Apm::SetLibraryForTesting(TestLibrary::InBuild("libmorvik64.so"));
  const TelemetryModule& module = GetEngineTelemetryModule();
  EXPECT_TRUE(module.Active());
  EXPECT_NE(module.Id(), 0u);
  EXPECT_FALSE(module.Records());
  // The library would give the thread a context: nothing would keep the pair.
  EXPECT_FALSE(TimeEngineOperation<kEventProcessApplication>().Wanted());
}

}  // namespace
