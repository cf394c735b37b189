/*
 * Checks what a failed token operation leaves behind and who may call the token use cases. The
 * first tests read the telemetry journal and the event log file after one report and compare both
 * with the returned error. The caller tests script kernel actions that call each other, so that
 * the check sees a real call stack.
 */
#include "public/tokenerror.h"

#include "gate/testing/cookietest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/testing/eventlogfile.h"
#include "public/tokencaller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxResult;
using nlohmann::json;

// The object JUX.1.1.1.445, the address the log record is expected to show.
constexpr JuxLib::ObjectId kTokenUser = JuxLib::MakeId(1, 445);

class TokenErrorTest : public CookieTest {
 protected:
  // The texts of the telemetry events 1111 sent so far.
  std::vector<std::string> TokenEvents() const {
    // The journal may hold other telemetry too, so the lines are filtered by event number; kind
    // and level are checked on the way.
    std::vector<std::string> texts;
    for (const json& line : journal_.Lines("APMEventStr")) {
      if (line["event"] == 1111) {
        EXPECT_EQ(line["kind"], 16);
        EXPECT_EQ(line["level"], 50);
        texts.push_back(line["text"]);
      }
    }
    return texts;
  }

  // The reference of the result's error object, the form in which the record's "errormessage"
  // holds it.
  static std::string ErrorOf(HRESULT result) {
    return JuxLib::CJuxString::GetChars(
        CJuxObject::FromValue(CJuxResult::GetError(result)).GetReference(false));
  }

  EventLogFile events_;
};

TEST_F(TokenErrorTest, AComplaintIsSentLoggedAndAnswersTheTokenError) {
  const HRESULT result = ReportTokenComplaint("TokenDecode", "Invalid token length 21");
  EXPECT_TRUE(FAILED(result));
  EXPECT_EQ(CJuxObject::FromValue(CJuxResult::GetError(result)), *JuxRef_ErrTokenInvalid());
  EXPECT_EQ(TokenEvents(), std::vector<std::string>{"Invalid token length 21"});
  const std::vector<json> records = events_.Records();
  // Fatal, because the lines below index the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["id"], 2);
  EXPECT_EQ(records[0]["type"], 0);
  EXPECT_EQ(records[0]["category"], 5);
  EXPECT_EQ(records[0]["message"], "Token validation failed");
  EXPECT_EQ(records[0]["component"], "OVTZIRK");
  // The whole object is compared, so a "user" or "errormessage" entry would fail the test: a
  // complaint has neither.
  EXPECT_EQ(records[0]["details"],
            json({{"error", "Invalid token length 21"}, {"function", "TokenDecode"}}));
}

TEST_F(TokenErrorTest, AKernelRefusalKeepsItsErrorAndNamesTheUser) {
  // Stands for a kernel refusal other than the unknown session, which is handled apart.
  const HRESULT refused = JuxLib::CJuxRuntime::SetError(*JuxRef_ErrNoReadAccess(), "the session");
  // Read before the report, whose own calls change the thread's kernel error.
  const std::string text = JuxLib::CJuxString::GetChars(CJuxResult::GetResultString(refused));
  const HRESULT result =
      ReportTokenError("SessionCheck", JuxLib::Store::Get().MakeObject(kTokenUser), refused, "");
  // The very same result must come back, not a new one with an equal error.
  EXPECT_EQ(result, refused);
  EXPECT_EQ(CJuxObject::FromValue(CJuxResult::GetError(result)), *JuxRef_ErrNoReadAccess());
  EXPECT_EQ(TokenEvents(), std::vector<std::string>{text});
  const std::vector<json> records = events_.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["details"], json({{"error", text},
                                         {"errormessage", ErrorOf(refused)},
                                         {"user", "JUX.1.1.1.445"},
                                         {"function", "SessionCheck"}}));
}

// An unknown, expired or ended session is an everyday answer: telemetry
// only, and the token error.
TEST_F(TokenErrorTest, AnUnknownSessionIsNotLogged) {
  const HRESULT unknown = JuxLib::CJuxRuntime::SetError(*JuxRef_ErrSessionUnknown(), "");
  const HRESULT result =
      ReportTokenError("SessionLogin", JuxLib::Store::Get().MakeObject(kTokenUser), unknown, "");
  EXPECT_EQ(CJuxObject::FromValue(CJuxResult::GetError(result)), *JuxRef_ErrTokenInvalid());
  EXPECT_EQ(TokenEvents().size(), 1u);
  // The one telemetry event above shows that the report did run, so the empty log is its decision.
  EXPECT_TRUE(events_.Records().empty());
}

// The use case's action runs the check; it is called by `caller`, or by no
// action at all.
class TokenCallerTest : public CookieTest {
 protected:
  void SetUp() override {
    CookieTest::SetUp();
    // The scripted action succeeds whatever the check says. The verdict travels through checked_,
    // so a refusal does not break the chain of calls that CalledBy expects to succeed.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetSessionInfo, [this](JuxLib::ActionContext& call) {
      checked_ = CheckTokenCaller(call.method);
      return S_OK;
    });
  }

  HRESULT CalledBy(JuxLib::ObjectId caller) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    const CJuxObject target = JuxLib::Store::Get().MakeObject(kTokenUser);
    // With a caller, its script calls the use case's action, which puts the caller one place up
    // the stack. With 0 the use case's action is called directly and has no action above it.
    if (caller != 0) {
      JuxLib::ActionRegistry::Get().Script(caller, [&](JuxLib::ActionContext&) {
        return target.CallActionEx(transaction, *JuxRef_GetSessionInfo(), 0, 0, nullptr);
      });
    }
    const CJuxObject first =
        JuxLib::Store::Get().MakeObject(caller != 0 ? caller : JuxId_GetSessionInfo);
    EXPECT_EQ(target.CallActionEx(transaction, first, 0, 0, nullptr), S_OK);
    return checked_;
  }

  // Starts as a failure, so the first permitted caller cannot pass unless the check ran.
  HRESULT checked_ = E_UNEXPECTED;
};

TEST_F(TokenCallerTest, OnlyThePermittedActionsMayCall) {
  for (const JuxLib::ObjectId permitted : {JuxId_CreateSessionToken, JuxId_SignInWithSessionToken,
                                           JuxId_CheckSessionToken, JuxId_EndSessionToken}) {
    EXPECT_EQ(CalledBy(permitted), S_OK) << permitted;
  }
  // One action outside the permitted list, and no caller at all; both must be refused alike.
  for (const JuxLib::ObjectId other : {JuxId_GetCookieOverrides, JuxLib::ObjectId{0}}) {
    const HRESULT refused = CalledBy(other);
    EXPECT_EQ(CJuxObject::FromValue(CJuxResult::GetError(refused)), *JuxRef_ErrCallerNotPermitted())
        << other;
    // The message names the action that was checked, not the one that called it.
    EXPECT_NE(std::string(JuxLib::CJuxString::GetChars(CJuxResult::GetResultString(refused)))
                  .find("GetSessionInfo"),
              std::string::npos)
        << JuxLib::CJuxString::GetChars(CJuxResult::GetResultString(refused));
  }
}

}  // namespace
