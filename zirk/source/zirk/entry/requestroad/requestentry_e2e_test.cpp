// Keep-alive and discard against the build's ovtstatesvc: the transaction
// backup travels as a tagged token, and only a token whose tag holds is
// taken to the service and restored. A page whose state the service holds
// takes its transaction's backup with it when it never reaches the client.
#include "appstate/stateserver.h"
#include "appstate/testing/sharedkeyservice.h"
#include "appstate/testing/tokenusers.h"
#include "appstate/transactionstate.h"
#include "appstate/webtoken.h"
#include "entry/testing/requestroadtest.h"
#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace RequestRoadTesting;

// Runs the request road against a state service started anew for each test, and keeps the
// control's backup text as it stood when the use case ended.
class RequestStateE2ETest : public RequestRoadTest {
 protected:
  void SetUp() override {
    RequestRoadTest::SetUp();
    TokenUsers::ScriptIssuer(TokenUsers::kIssuer);
    TokenUsers::ScriptSerialiser();
    service_ = std::make_unique<AppstateTesting::SharedKeyService>("entrykey");
    ASSERT_FALSE(service_->Base().empty()) << "ovtstatesvc did not start";
    UseService(service_->Base());
    // The backup has to be copied here, during the request, because the control is detached from
    // its request by the time the test looks.
    ActionRegistry::Get().Script(JuxId_EndUseCase, [this](JuxLib::ActionContext&) {
      if (control_ != nullptr) backup_at_end_ = control_->GetBackupText().View();
      return S_OK;
    });
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the service first, then the base fixture.
    service_.reset();
    RequestRoadTest::TearDown();
  }

  // A token of the service holding a backup of the letter titled `title`.
  std::string StoredToken(const char* title) {
    // The service's answer is a tagged token; opening it must give a key, which shows that the
    // backup itself was stored and not packed into the token.
    std::string stored;
    EXPECT_EQ(BackupStateTransaction(nullptr, Changed(title), stored, false), S_OK);
    EXPECT_TRUE(IsAppStateKey(Opened(StatePart::kTx, stored)));
    return stored;
  }
  // Each call starts from a fresh transaction and an empty captured backup, so nothing left by the
  // call before can satisfy a check.
  const TestingHost::Answer& AskWith(const char* op, const std::string& tx) {
    control_ = nullptr;
    backup_at_end_.clear();
    transaction_ = CJuxTransaction(CJuxTransaction::kCreateNew);
    return Ask(std::string("xhr=1&op=") + op + "&tx=" + WytGuiBase::EscapeURL(tx));
  }
  // Asks by restoring into a throw-away transaction, which leaves `transaction_` alone. Any
  // failure reads as "not held", not only a missing entry.
  bool ServiceHolds(const std::string& token) {
    CJuxTransaction fresh(CJuxTransaction::kCreateNew);
    std::string restored;
    return SUCCEEDED(RestoreStateTransaction(nullptr, fresh, token, restored, false));
  }

  std::unique_ptr<AppstateTesting::SharedKeyService> service_;
  std::string backup_at_end_;
};

TEST_F(RequestStateE2ETest, KeepAliveRestoresTheTokensBackupAndBacksItUpSerialised) {
  const std::string token = StoredToken("Dear Kept");
  EXPECT_FALSE(AskWith("k", token).error);
  EXPECT_EQ(Title(transaction_), "Dear Kept") << "restored into the request transaction";
  // Opening checks the tag as part kTx, so an empty text here would mean that the new backup was
  // not tagged for that part.
  const std::string again = Opened(StatePart::kTx, backup_at_end_);
  ASSERT_FALSE(again.empty()) << "backed up again, tagged: " << backup_at_end_;
  EXPECT_FALSE(IsAppStateKey(again)) << "serialised, not stored";
  // Restoring the new text elsewhere proves that it carries the change by itself, without the
  // service.
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_EQ(fresh.Restore(again), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Kept");
  EXPECT_TRUE(ServiceHolds(token)) << "the entry stays";
}

TEST_F(RequestStateE2ETest, DiscardFetchesTheBackupAndDeletesItsEntry) {
  const std::string token = StoredToken("Dear Gone");
  const TestingHost::Answer& answer = AskWith("x", token);
  EXPECT_FALSE(answer.error);
  // Discarding restores elsewhere, so the request's own transaction still shows the title the
  // letter had before the change.
  EXPECT_EQ(Title(transaction_), "Dear Anna") << "the request transaction is untouched";
  EXPECT_FALSE(ServiceHolds(token)) << "the entry is deleted";
}

TEST_F(RequestStateE2ETest, APartWhoseTagFailsIsRefusedBeforeAnythingIsRestored) {
  const std::string token = StoredToken("Dear Forged");
  std::string tampered = token;
  // The last character is swapped for one that surely differs: 'A' becomes 'B', anything else
  // becomes 'A'.
  tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
  // The same valid key is used in the two re-tagged cases, so only the user or the part bound into
  // the tag can cause the refusal.
  const std::string inner = Opened(StatePart::kTx, token);
  const struct {
    const char* what;
    std::string part;
  } cases[] = {
      {"tampered", tampered},
      {"another user's",
       [&] {
         const PageStateTagger* tagger = nullptr;
         EXPECT_EQ(GetPageStateTagger(&tagger), S_OK);
         std::string tagged;
         tagger->Tag({"JUX.1.500.1.201", StatePart::kTx, "AAAAAAAAAAAAAAAAAAAAAA", StateClockNow()},
                     inner, tagged);
         return tagged;
       }()},
      {"another part's", Tagged(StatePart::kS3, inner)},
  };
  for (const auto& c : cases) {
    // Reports add up over the cases, so each case compares with the count before it: two
    // operations, "k" and "x", must add exactly two.
    const std::size_t before = Events("Error restoring transaction state").size();
    for (const char* op : {"k", "x"}) {
      const TestingHost::Answer& answer = AskWith(op, c.part);
      EXPECT_TRUE(answer.error) << c.what << " " << op;
      EXPECT_EQ(Title(transaction_), "Dear Anna") << c.what << " " << op;
    }
    const auto reports = Events("Error restoring transaction state");
    ASSERT_EQ(reports.size(), before + 2) << c.what;
    EXPECT_EQ(reports.back()["details"]["restorestring"].get<std::string>().find("ps1."),
              std::string::npos)
        << "never in the clear";
    // "x" would delete the entry if it got as far as the service, so an entry that survives shows
    // that the refusal came first.
    EXPECT_TRUE(ServiceHolds(token)) << c.what << ": the service was not asked to delete";
  }
}

// The login saves the page's state as a view's page would, on the service;
// the page's S3 and S4 are the references to the backup's entries.
class UndeliveredPageTest : public RequestStateE2ETest {
 protected:
  void SetUp() override {
    RequestStateE2ETest::SetUp();
    ActionRegistry::Get().Script(JuxId_SaveTransactionVariables, [](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), CJuxValue());
    });
    // The login runs in the middle of the road, so the state is saved by a control that is
    // attached to a live request, and its stored keys are the ones the answer later has to drop or
    // keep.
    ActionRegistry::Get().Script(JuxId_LoginProcedure, [this](JuxLib::ActionContext&) {
      CZIRKControl* control = nullptr;
      if (FAILED(FindRunningControl(control)) || control == nullptr) return E_FAIL;
      APPControl adapter;
      if (const HRESULT attached = adapter.Attach(control->AsUnknown()); FAILED(attached)) {
        return attached;
      }
      // The context gets a changed transaction of its own, so there is a backup with changes to
      // store.
      ViewProcessContext context(Changed("Dear Undelivered"));
      context.adapter = &adapter;
      context.parameters = JuxLib::CJuxRuntime::CreateDictionary();
      context.object = Letter();
      // Result and state go into members because the context is gone when the test checks them.
      fixed_ = context.FixState(false);
      saved_ = context.state;
      control->GetResponseBuffer()->Append(page_);
      return S_OK;
    });
  }

  // True only when a single attempt fetches the entry; the date that comes with the reference is
  // split off first, as the service knows the key alone.
  bool Stored(const std::string& reference) {
    std::string date;
    const std::string key = SplitStateToken(reference, date);
    ZirkStateServer server("test", CJuxTransaction(CJuxTransaction::kCreateNew));
    std::string value;
    bool key_not_found = false;
    return SUCCEEDED(
        server.Get(service_->Base(), key, value, StateAttempts::kSingle, key_not_found));
  }

  // Starts as a failure, so a login script that never ran cannot pass for a saved state.
  HRESULT fixed_ = E_FAIL;
  // Counted from zero: index 1 is S2, and indexes 2 and 3 are the S3 and S4 that refer to the
  // backup.
  std::array<std::string, 5> saved_;
};

TEST_F(UndeliveredPageTest, AClientThatWentAwayLeavesNoBackupOfThePageOnTheService) {
  // The delivered round is the counter-check: the same page keeps its entries when the send
  // succeeds, so it is the closed connection that removes them.
  for (const HRESULT sent : {HRESULT_CLIENT_CLOSED, S_OK}) {
    host_->send_result = sent;
    host_->answers.clear();
    host_->query = "xhr=1&ax=JUX.1.1001.1.91489";
    EXPECT_EQ(Process(), sent);
    EXPECT_EQ(fixed_, S_OK);
    // The host records the page it was handed even when the send reports a closed client; no error
    // answer may follow it.
    EXPECT_FALSE(OnlyAnswer().error) << OnlyAnswer().body;
    ASSERT_TRUE(IsAppStateKey(saved_[1])) << "the state dictionary is stored";
    EXPECT_TRUE(Stored(saved_[1])) << "it is no transaction backup";
    for (const std::size_t part : {2u, 3u}) {
      ASSERT_TRUE(IsAppStateKey(saved_[part])) << "S" << part + 1 << " is stored";
      EXPECT_EQ(Stored(saved_[part]), sent == S_OK)
          << "S" << part + 1 << (sent == S_OK ? " kept for the page" : " dropped with it");
    }
  }
}

}  // namespace
