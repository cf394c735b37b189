// Test support for the state-service client: the kernel with the engine's
// model, the kernel event log and the telemetry journal of the test, the
// waits between attempts recorded instead of slept, and a logged-in user
// whose bearer token the client sends (TokenUsers).
#pragma once

#include "appstate/stateserver.h"
#include "appstate/testing/tokenusers.h"
#include "appstate/webtoken.h"
#include "h/engineevents.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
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
#include <string>
#include <vector>

class StateTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    JuxLib::Testing::LoadMetaModel();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK)
        << error;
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
    const std::string path = (dir() / "state.key").string();
    std::ofstream(path, std::ios::binary) << key;
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    SetSetting(kStateServiceKeyFileSetting, path);
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(TokenUsers::kAnna)),
              S_OK);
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
      if (line["event"] == kEventZirkStateserver && line["kind"] == kind && line["text"].is_string()) {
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
  std::unique_ptr<ScopedStateRetrySleep> sleep_;
};
