// Test support for the state-service client: the kernel with the engine's
// model, the kernel event log and the telemetry journal of the test, the
// waits between attempts recorded instead of slept, and a logged-in user
// whose bearer token the client sends (TokenUsers).
#pragma once

#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "appstate/testing/tokenusers.h"
#include "appstate/webtoken.h"
#include "h/engineevents.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelfile.h"
#include "juxlib/testing/metamodel.h"
#include "language/testing/eventlogfile.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StateTest : public TempEnvTest {
 public:
  // Parameter 1 of OVTZIRKConfigure; empty texts and no validities are left
  // out.
  struct ConfigureParameters {
    std::string base;
    std::string health;
    std::string address;
    std::optional<std::int64_t> state_validity;
    std::optional<std::int64_t> transaction_validity;
  };

 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ActionRegistry::Get().Reset();
    sleep_ = std::make_unique<ScopedStateRetrySleep>(
        [this](std::chrono::milliseconds wait) { waits_.push_back(wait.count()); });
  }

  void TearDown() override {
    sleep_.reset();
    JuxLib::ActionRegistry::Get().Reset();
    TempEnvTest::TearDown();
  }

  // Logs anna in with a key file, so that the client sends her token.
  void LogInWithToken(const std::string& key) {
    TokenUsers::Build();
    TokenUsers::ScriptIssuer(TokenUsers::kIssuer);
    TokenUsers::ScriptSerialiser();
    const std::string path = (Dir() / "state.key").string();
    std::ofstream(path, std::ios::binary) << key;
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    SetSetting(kStateServiceKeyFileSetting, path);
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(TokenUsers::kAnna)), S_OK);
  }

  // Runs OVTZIRKConfigure in a transaction of its own (no parameter 1 at
  // all for nothing) and commits it when it succeeds.
  HRESULT Configure(const std::optional<ConfigureParameters>& parameters) {
    JuxLib::CJuxValue argument;
    if (parameters) argument = ParameterAggregate(*parameters);
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(JuxLib::CJuxObject(), JuxLib::CJuxObject(), {}, {argument});
    JuxLib::CJuxObject object;
    const HRESULT result = OVTZIRKConfigure(&object, &transaction, &method);
    if (SUCCEEDED(result)) {
      EXPECT_EQ(transaction.Commit(), S_OK);
    }
    return result;
  }

  // The ids of the kernel events written so far.
  std::vector<int> EventIds() const {
    std::vector<int> ids;
    for (const nlohmann::json& record : events_.Records()) ids.push_back(record["id"].get<int>());
    return ids;
  }

  // The client's traces (event 1112) of `kind`, in order.
  std::vector<std::string> Traces(int kind) const {
    std::vector<std::string> texts;
    for (const nlohmann::json& line : journal_.Lines("APMEventStr")) {
      if (line["event"] == kEventZirkStateserver && line["kind"] == kind &&
          line["text"].is_string()) {
        texts.push_back(line["text"].get<std::string>());
      }
    }
    return texts;
  }

  TelemetryJournal journal_;
  EventLogFile events_;
  std::vector<std::int64_t> waits_;
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};

 private:
  static JuxLib::CJuxValue ParameterAggregate(const ConfigureParameters& parameters) {
    JuxLib::CJuxAggregate aggregate =
        JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_StateServiceParameters());
    const auto set = [&](JuxLib::CJuxObjectCache* attribute, const JuxLib::CJuxValue& value) {
      if (JuxLib::HasValue(value)) {
        EXPECT_EQ(S_OK, aggregate.SetAttributeValue(*attribute, value));
      }
    };
    const auto text = [](const std::string& text) {
      return JuxLib::CJuxString::FromCStr(text.c_str());
    };
    set(JuxRef_stateservicebase(), text(parameters.base));
    set(JuxRef_stateservicehealth(), text(parameters.health));
    set(JuxRef_stateserviceaddress(), text(parameters.address));
    for (auto [attribute, seconds] : {std::pair{JuxRef_statevalidity(), parameters.state_validity},
                                      {JuxRef_txvalidity(), parameters.transaction_validity}}) {
      if (seconds) set(attribute, JuxLib::CJuxInteger::FromInt64(*seconds));
    }
    return aggregate;
  }

  std::unique_ptr<ScopedStateRetrySleep> sleep_;
};
