// Test support for the transaction state and the client state parts: the
// documents model with the engine's, anna signed in, a state-service
// configuration the configuration action answers when a test sets one, the
// kernel event log and the telemetry journal, and tagged parts as the engine
// would hand them out.
#pragma once

#include "appstate/statetoken.h"
#include "appstate/testing/scriptedstateservice.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "language/testing/eventlogfile.h"
#include "state/pagestatetag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace AppstateTesting {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

constexpr JuxLib::ObjectId kService = JuxLib::MakeId(500, 41);

inline CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

class AppStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder b;
    b.Object(kService, JuxId_StateServiceConfiguration, "service");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [this](JuxLib::ActionContext& call) {
          CJuxObject key;
          EXPECT_EQ(S_OK, key.Assign(JuxLib::GetParameterValue(call.method, 1)));
          const bool answer = configured_ && key.GetID() == JuxId_stateservice;
          return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                      answer ? CJuxValue(Object(kService)) : CJuxValue());
        });
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Configures the state service at `address`, with a transaction validity
  // when given.
  void UseService(const std::string& address, std::optional<std::int64_t> validity = {}) {
    JuxLib::ModelBuilder b;
    b.Set(kService, JuxId_stateserviceaddress, JuxLib::CJuxString::FromCStr(address.c_str()));
    if (validity) b.Set(kService, JuxId_txvalidity, JuxLib::CJuxInteger::FromInt64(*validity));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    configured_ = true;
  }

  // A transaction that renamed the letter, and the letter's title in one.
  CJuxTransaction Changed(const char* title = "Dear Bob") const {
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    EXPECT_EQ(Letter().SetAttribute(transaction, Object(Documents::kTitle),
                                    JuxLib::CJuxString::FromCStr(title)),
              S_OK);
    return transaction;
  }
  static std::string Title(const CJuxTransaction& transaction) {
    return JuxLib::CJuxString::GetChars(
        Letter().GetAttributeValue(transaction, Object(Documents::kTitle)));
  }
  static CJuxObject Letter() { return Object(Documents::kLetterObject); }
  static std::string BackupOf(const CJuxTransaction& transaction) {
    return transaction.Backup().GetChars();
  }

  // `text` tagged as `part` of `page` for anna, issued `age` seconds ago.
  static std::string Tagged(StatePart part, const std::string& text,
                            const std::string& page = "AAAAAAAAAAAAAAAAAAAAAA",
                            std::int64_t age = 0) {
    const PageStateTagger* tagger = nullptr;
    EXPECT_EQ(GetPageStateTagger(&tagger), S_OK);
    const std::string user = AnnaAddress();
    std::string tagged;
    EXPECT_EQ(tagger->Tag({user, part, page, StateClockNow() - age}, text, tagged), S_OK);
    return tagged;
  }
  static std::string AnnaAddress() { return Object(Documents::kAnna).GetAddress().GetChars(); }

  // The verified text of a part this process tagged, empty when it fails.
  static std::string Opened(StatePart part, const std::string& tagged) {
    std::string page;
    std::string text;
    VerifyStatePart(part, kDefaultStateValidity, page, tagged, text);
    return text;
  }

  static bool IsError(HRESULT result, JuxLib::ObjectId error) {
    return FAILED(result) &&
           CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result)) == Object(error);
  }

  std::vector<nlohmann::json> Events(std::string_view message) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& record : events_.Records()) {
      if (record["message"] == message) found.push_back(record);
    }
    return found;
  }

  // Everything the telemetry library was handed, as one text.
  std::string TelemetryText() const {
    std::string all;
    for (const nlohmann::json& line : journal_.Lines()) all += line.dump();
    return all;
  }

  // Traces of the state-service client: one at least per request it sent.
  std::size_t StateServiceTraces() const {
    std::size_t count = 0;
    for (const nlohmann::json& line : journal_.Lines("APMEventStr")) {
      if (line["event"] == 1112) ++count;
    }
    return count;
  }

  TelemetryJournal journal_;  // before any telemetry call
  EventLogFile events_;
  bool configured_ = false;
};

}  // namespace AppstateTesting
