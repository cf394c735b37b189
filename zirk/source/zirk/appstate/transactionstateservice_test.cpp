// The transaction state and the client state parts against a scripted state
// service: what goes out, and what comes of each answer.
#include "appstate/clientstateparts.h"
#include "appstate/testing/appstatetest.h"
#include "appstate/testing/scriptedstateservice.h"
#include "appstate/transactionstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxTransaction;

// Written without braces, as the scripted service returns it; tests that need the braced form add
// the braces themselves.
constexpr const char* kTxKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
// Passed to Tagged for all parts of one UpdateStates call, so that the parts agree in it.
constexpr const char* kTxPage = "PPPPPPPPPPPPPPPPPPPPPP";

// The service gives its scripted answers in the order of the requests and records each request.
// The record grows over a whole test, so later checks count from what earlier calls left there.
class TransactionStateServiceTest : public AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running against a service that is not
    // there.
    ASSERT_TRUE(service_.Running());
  }

  ScriptedStateService service_;
};

TEST_F(TransactionStateServiceTest, TheBackupGoesToTheServiceAndOnlyItsTokenLeaves) {
  UseService(service_.Address(), 600);
  const CJuxTransaction source = Changed();
  const std::string backup = BackupOf(source);
  // The first answer is for the store, whose body is the key of the new entry; the second is for
  // the fetch, whose body is the backup.
  service_.Script({{200, kTxKey}, {200, backup}});

  std::string output;
  ASSERT_EQ(BackupStateTransaction(nullptr, source, output, false), S_OK);
  const std::string token = Opened(StatePart::kTx, output);
  std::string date;
  EXPECT_EQ(SplitStateToken(token, date), kTxKey);
  EXPECT_FALSE(date.empty());
  // Only the token may travel: the backup must not appear in the text that leaves the engine.
  EXPECT_EQ(output.find(backup), std::string::npos);

  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  ASSERT_EQ(RestoreStateTransaction(nullptr, fresh, output, restored, false), S_OK);
  EXPECT_EQ(restored, backup);
  EXPECT_EQ(Title(fresh), "Dear Bob");

  const auto requests = service_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/stateserver");
  EXPECT_EQ(requests[0].body, backup);
  // The validity given to UseService above travels with the store as seconds.
  EXPECT_EQ(requests[0].Header("x-valid-secs"), "600");
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].path, std::string("/stateserver/") + kTxKey);
  EXPECT_EQ(TelemetryText().find(backup), std::string::npos);
}

TEST_F(TransactionStateServiceTest, AKeyTheServiceNoLongerKnowsIsTheRestoreError) {
  UseService(service_.Address());
  // Here the service is up and answers, but with a refusal; that must end the restore just as an
  // unreachable service does.
  service_.Script({{404, "Key not found"}});
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  EXPECT_TRUE(FAILED(RestoreStateTransaction(
      nullptr, fresh, Tagged(StatePart::kTx, MakeStateToken(kTxKey)), restored, false)));
  EXPECT_EQ(Title(fresh), "Dear Anna");
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
}

TEST_F(TransactionStateServiceTest, CleanupRemovesAndKeepAliveExtendsTheEntry) {
  UseService(service_.Address(), 900);
  // Three answers for six calls: the first three calls reach the service and the last three must
  // stop before it.
  service_.Script({{200, ""}, {200, ""}, {200, ""}});
  const std::string tagged = Tagged(StatePart::kTx, MakeStateToken(kTxKey));
  EXPECT_EQ(KeepAliveState(nullptr, Changed(), tagged), S_OK);
  EXPECT_EQ(CleanupState(nullptr, Changed(), tagged, true, true), S_OK);
  // The key goes in braces and untagged, with `strip` false, so the whole text is taken as the
  // key. The path check for this request only looks for the GUID within the path and leaves open
  // how the braces are sent.
  EXPECT_EQ(CleanupState(nullptr, Changed(), std::string("{") + kTxKey + "}", false, true), S_OK);
  // Neither an untagged token nor an ordinary text reaches the service.
  EXPECT_EQ(CleanupState(nullptr, Changed(), MakeStateToken(kTxKey), true, true), S_OK);
  EXPECT_EQ(KeepAliveState(nullptr, Changed(), MakeStateToken(kTxKey)), S_OK);
  EXPECT_EQ(CleanupState(nullptr, Changed(), Tagged(StatePart::kTx, "ordinary"), true, true), S_OK);

  const auto requests = service_.Requests();
  // All six calls return S_OK whatever happens, so the number of requests is the only proof that
  // the last three were held back.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].Header("x-valid-secs"), "900");
  EXPECT_EQ(requests[1].method, "DELETE");
  EXPECT_EQ(requests[1].path, std::string("/stateserver/") + kTxKey);
  EXPECT_EQ(requests[2].method, "DELETE");
  EXPECT_NE(requests[2].path.find(kTxKey), std::string::npos);
}

TEST_F(TransactionStateServiceTest, UpdateStatesFetchesTheViewAndTheTransaction) {
  UseService(service_.Address());
  // Two answers suffice for three parts: "s2" and "s3" are fetched, while "s4" is only reduced to
  // its key.
  service_.Script({{200, "view state"}, {200, "transaction"}});
  std::string s2 = Tagged(StatePart::kS2, MakeStateToken(kTxKey), kTxPage);
  // This key carries braces and the one in "s2" does not; both forms must be fetched.
  std::string s3 = Tagged(StatePart::kS3, MakeStateToken("{" + std::string(kTxKey) + "}"), kTxPage);
  std::string s4 = Tagged(StatePart::kS4, MakeStateToken("changes-key"), kTxPage);
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  ASSERT_EQ(UpdateStates(nullptr, transaction, s2, s3, s4), S_OK);
  EXPECT_EQ(s2, "view state");
  EXPECT_EQ(s3, "transaction");
  // The changes' entry is not read here; its key is handed back without a request, which is why
  // the record below holds two requests and not three.
  EXPECT_EQ(s4, "changes-key");
  const std::vector<RecordedRequest> requests = service_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const RecordedRequest& request : requests) {
    EXPECT_EQ(request.method, "DELETE") << "taken, not only read";
    EXPECT_EQ(request.Header("x-take"), "1");
  }
  // The event belongs to serialised state that arrives while a service is in use; all three parts
  // were tokens, so it must stay away.
  EXPECT_TRUE(
      Events("StateServer in use but received serialized state instead of state token.").empty());
}

// A request that fails after its restore gives the taken entries back under
// their keys, each with its validity, so that its page can be sent again;
// one that answered removes the changes' entry only.
TEST_F(TransactionStateServiceTest, ContinuedStatesGoBackAfterAFailureAndStayGoneAfterAnAnswer) {
  UseService(service_.Address(), 900);
  ContinuedStates continued;
  continued.taken = {{"view-key", "view state", false}, {"backup-key", "backup", true}};
  continued.keys = {"changes-key"};
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // A store under a given key is answered with that same key.
  service_.Script({{200, "view-key"}, {200, "backup-key"}});
  ReturnContinuedStates(nullptr, transaction, continued);
  std::vector<RecordedRequest> requests = service_.Requests();
  // Only the two taken entries are posted; "changes-key" was never taken from the service, so
  // there is nothing to give back for it.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/stateserver/view-key");
  EXPECT_EQ(requests[0].body, "view state");
  EXPECT_EQ(requests[1].path, "/stateserver/backup-key");
  EXPECT_EQ(requests[1].Header("x-valid-secs"), "900");
  // Both lists are emptied, so that a second call cannot send the same entries again.
  EXPECT_TRUE(continued.taken.empty() && continued.keys.empty());

  continued.taken = {{"view-key", "view state", false}};
  continued.keys = {"changes-key"};
  service_.Script({{200, ""}});
  EndContinuedStates(nullptr, transaction, continued);
  requests = service_.Requests();
  // Two requests from the give-back above plus one now: the entry in `taken` causes none, since it
  // is already gone from the service.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].method, "DELETE");
  EXPECT_EQ(requests[2].path, "/stateserver/changes-key");
  // A plain removal: without the header the request does not ask for the entry's content, unlike
  // the taking fetch of UpdateStates.
  EXPECT_FALSE(requests[2].Header("x-take"));
  // EndContinuedStates has emptied `taken` as well, so giving back after an answer sends nothing
  // and cannot revive an old entry.
  ReturnContinuedStates(nullptr, transaction, continued);
  EXPECT_EQ(service_.Requests().size(), 3u) << "nothing left to give back";
}

TEST_F(TransactionStateServiceTest, UpdateStatesStopsAtTheFirstFailedFetch) {
  UseService(service_.Address());
  service_.Script({{404, "Key not found"}});
  std::string s2 = Tagged(StatePart::kS2, MakeStateToken(kTxKey), kTxPage);
  std::string s3 = Tagged(StatePart::kS3, MakeStateToken(kTxKey), kTxPage);
  // Copies of the tagged texts as sent, to show that a failed call leaves the caller's strings
  // untouched and does not half replace them.
  const std::string sent2 = s2;
  const std::string sent3 = s3;
  std::string s4;
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // The caller sees the general restore error, not the 404 of the service.
  EXPECT_TRUE(IsError(UpdateStates(nullptr, transaction, s2, s3, s4), JuxId_ErrStateRestore));
  EXPECT_EQ(service_.Requests().size(), 1u) << "\"s3\" is not fetched after a failed \"s2\"";
  EXPECT_EQ(s2, sent2);
  EXPECT_EQ(s3, sent3);
}

}  // namespace
