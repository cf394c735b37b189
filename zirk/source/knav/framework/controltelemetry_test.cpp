// The controls' module against the recording telemetry library. Each test
// runs in its own process (CTest), so each registers the module afresh.
#include "framework/controltelemetry.h"

#include "h/apmloader.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/loggable.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/kernelerror.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

class ControlTelemetryTest : public ::testing::Test {
 protected:
  // The sent events (lines with a kind), reduced to what the tests compare.
  std::vector<json> Events(std::initializer_list<const char*> extra = {}) const {
    std::vector<json> events;
    for (const json& line : journal_.Lines()) {
      if (!line.contains("kind")) continue;
      json fields = {{"call", line["call"]},
                     {"event", line["event"]},
                     {"level", line["level"]},
                     {"kind", line["kind"]}};
      for (const char* name : extra) fields[name] = line.contains(name) ? line[name] : json();
      events.push_back(fields);
    }
    return events;
  }

  TelemetryJournal journal_;
};

json Event(const char* call, int event, int level, int kind, const json& extra = json::object()) {
  json fields = {{"call", call}, {"event", event}, {"level", level}, {"kind", kind}};
  fields.update(extra);
  return fields;
}

TEST_F(ControlTelemetryTest, RegistersItsOwnModuleAndEvents400To416InIdOrder) {
  const TelemetryModule& module = GetControlsTelemetryModule();
  EXPECT_EQ(&GetControlsTelemetryModule(), &module);
  const TelemetryModule& engine = GetEngineTelemetryModule();
  EXPECT_NE(&engine, &module);

  const auto modules = journal_.Lines("APMRegisterModule");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0]["title"], "Zirk Application Controls");
  EXPECT_EQ(modules[0]["result"], module.Id());
  EXPECT_EQ(modules[1]["title"], "Zirk Application");
  EXPECT_NE(module.Id(), engine.Id());

  std::vector<json> registered;
  for (const json& line : journal_.Lines("APMModuleRegisterEvent")) {
    if (line["module"] == module.Id()) {
      registered.push_back(json::array({line["event"], line["name"], line["schema"]}));
    }
  }
  const std::vector<json> expected = {
      {400, "ViewValue", nullptr},
      {401, "EditValue", nullptr},
      {402, "ViewQuery", nullptr},
      {403, "EditQuery", nullptr},
      {404, "ReadValue", nullptr},
      {405, "ReadQuery", nullptr},
      {406, "DoDefault", nullptr},
      {407, "ListEnter", nullptr},
      {408, "ListLeave", nullptr},
      {409, "ValueEnter", nullptr},
      {410, "ValueLeave", nullptr},
      {411, "EnterDocument", nullptr},
      {412, "LeaveDocument", nullptr},
      {413, "ViewEnter", nullptr},
      {414, "ViewLeave", nullptr},
      {415, "LeaveDocumentStateValue", "name{ovt:name};value{ovt:name}"},
      {416, "ControlContainerLeave", "name{ovt:name};value{ovt:name}"},
  };
  EXPECT_EQ(registered, expected);
}

TEST_F(ControlTelemetryTest, OperationsSendBeginWithTheClassNameAndEndAtLevel70) {
  {
    ControlOperationEvents document(kControlEventEnterDocument, "CXMLPage");
    ControlOperationEvents value(kControlEventViewValue, "CXMLBase");
  }
  const auto checks = journal_.Lines("APMHasActiveContext");
  ASSERT_EQ(checks.size(), 2u);
  EXPECT_EQ(checks[0]["level"], 70);
  EXPECT_EQ(Events({"text"}), (std::vector<json>{
                                  Event("APMEventStr", 411, 70, 1, {{"text", "CXMLPage"}}),
                                  Event("APMEventStr", 400, 70, 1, {{"text", "CXMLBase"}}),
                                  Event("APMEvent", 400, 70, 2, {{"text", nullptr}}),
                                  Event("APMEvent", 411, 70, 2, {{"text", nullptr}}),
                              }));
}

TEST_F(ControlTelemetryTest, WithoutContextAtEntryNeitherBeginNorEnd) {
  setenv("OVT_TELEMETRY_ACTIVE", "0", 1);
  {
    ControlOperationEvents list(kControlEventListEnter, "CXMLBaseList");
    // A context that appears during the operation changes nothing.
    const ApmContext context{{1, 2, 3}};
    Apm::APMAttachContext(1, &context);
  }
  EXPECT_TRUE(Events().empty());
}

TEST_F(ControlTelemetryTest, StateValuesGoOutAtLevel50InLoggableFormOnly) {
  setenv("OVT_TELEMETRY_ACTIVE", "0", 1);
  const std::string state = "JUXTX1;secret-state-text";
  SendStateValueEvent(kControlEventLeaveDocumentStateValue, "State S1", state);
  SendStateValueEvent(kControlEventControlContainerLeave, "State S5", "");
  EXPECT_EQ(
      Events({"params"}),
      (std::vector<json>{
          Event("APMEventParam", 415, 50, 0, {{"params", {"State S1", LoggableSecret(state)}}}),
          Event("APMEventParam", 416, 50, 0, {{"params", {"State S5", LoggableSecret("")}}}),
      }));
  EXPECT_TRUE(LoggableSecret(state).starts_with("len=24 h="));
  for (const json& line : journal_.Lines()) {
    EXPECT_EQ(line.dump().find("secret-state"), std::string::npos) << line;
  }
  EXPECT_EQ(journal_.Lines("APMParamFree").size(), 2u);
}

TEST_F(ControlTelemetryTest, TraceGoesOutWithoutContext) {
  setenv("OVT_TELEMETRY_ACTIVE", "0", 1);
  SendControlTrace(kControlEventViewValue, "view container JUX.1.1.1.5");
  EXPECT_EQ(Events({"text"}), (std::vector<json>{Event("APMEventStr", 400, 70, 0,
                                                       {{"text", "view container JUX.1.1.1.5"}})}));
}

TEST_F(ControlTelemetryTest, ControlErrorSends418AndSetsTheGenericKernelError) {
  const HRESULT code = ReportControlError(WytGuiBase::AnsiStr("template not found"));
  EXPECT_TRUE(FAILED(code));
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  EXPECT_EQ(error.code, code);
  EXPECT_EQ(JuxLib::Address::FromID(error.error).ToString(), "JUX.1.1001.1.32480");
  EXPECT_EQ(ReportControlErrorText(nullptr), code);

  const auto events = journal_.Lines("APMEventParam");
  ASSERT_EQ(events.size(), 2u);
  for (const json& event : events) {
    EXPECT_EQ(event["module"], GetControlsTelemetryModule().Id());
    EXPECT_EQ(event["event"], 418);
    EXPECT_EQ(event["level"], 60);
    EXPECT_EQ(event["kind"], 16);
  }
  EXPECT_EQ(events[0]["params"], json({0, "template not found"}));
  EXPECT_EQ(events[1]["params"], json({0, ""}));
  for (const json& line : journal_.Lines("APMModuleRegisterEvent")) {
    EXPECT_NE(line["event"], 418) << "the error event is not registered";
  }
}

TEST(ControlTelemetryWithoutLibraryTest, ControlErrorStillFailsAndOperationsRun) {
  Apm::SetLibraryForTesting("/nonexistent/libmorvik64.so");
  { ControlOperationEvents events(kControlEventDoDefault, "CXMLPage"); }
  SendStateValueEvent(kControlEventLeaveDocumentStateValue, "State S2", "key");
  const HRESULT code = ReportControlErrorText("no site");
  EXPECT_TRUE(FAILED(code));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrEngine);
  EXPECT_EQ(GetControlsTelemetryModule().Id(), 0u);
}

}  // namespace
