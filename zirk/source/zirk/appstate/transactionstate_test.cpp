/*
 * Backs changed transactions up and restores them into new ones without a live state service:
 * either none is configured, or the configured address is closed. The title read through the new
 * transaction tells whether a restore took effect: "Dear Bob" after a good one, "Dear Anna" when
 * nothing was restored. Failed restores are also counted by their events, and the telemetry is
 * searched for texts that must not appear in clear. Opened and Tagged undo and make the tag around
 * a text, so a test can look inside an output or forge an input.
 */
#include "appstate/transactionstate.h"

#include "appstate/testing/appstatetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxTransaction;

// Serves both as the key inside a state token and, untagged, as the bare key that CleanupState
// accepts with `check` set.
constexpr const char* kGuid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";

class TransactionStateTest : public AppStateTest {
 protected:
  // `restored` is left as it was when nothing was restored.
  HRESULT Restore(const std::string& input, CJuxTransaction& into,
                  std::string* restored = nullptr) {
    // Takes the backup text when the caller does not ask for it, since RestoreStateTransaction
    // needs a string to write to.
    std::string unused;
    return RestoreStateTransaction(nullptr, into, input, restored != nullptr ? *restored : unused,
                                   false);
  }
};

TEST_F(TransactionStateTest, WithoutAServiceTheTaggedBackupTravelsAndRestores) {
  const CJuxTransaction source = Changed();
  std::string output;
  ASSERT_EQ(BackupStateTransaction(nullptr, source, output, false), S_OK);
  EXPECT_EQ(Opened(StatePart::kTx, output), BackupOf(source)) << "tagged as \"tx\"";

  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored;
  ASSERT_EQ(Restore(output, fresh, &restored), S_OK);
  EXPECT_EQ(restored, BackupOf(source));
  EXPECT_EQ(Title(fresh), "Dear Bob");
}

TEST_F(TransactionStateTest, AFailedBackupIsNoSuccess) {
  // Filled beforehand, so that the empty string below proves that a failed backup clears it. The
  // transaction is default-constructed, not kCreateNew, and so has nothing to back up.
  std::string output = "left over";
  EXPECT_TRUE(FAILED(BackupStateTransaction(nullptr, CJuxTransaction(), output, false)));
  EXPECT_TRUE(output.empty());
}

TEST_F(TransactionStateTest, RestoresOnlyWhatItsTagVouchesFor) {
  const std::string backup = BackupOf(Changed());
  std::string tampered = Tagged(StatePart::kTx, backup);
  // Flips the lowest bit of one character; the length stays the same, so only the content can give
  // the change away.
  tampered[tampered.size() - 2] ^= 1;
  struct Case {
    const char* what;
    std::string input;
  };
  // Each input carries the same good backup and differs only in its tag or lack of one, so a
  // refusal cannot come from the kernel. The expired case lies one past the default validity, the
  // nearest value that must fail.
  const Case cases[] = {
      {"untagged", backup},
      {"tampered", tampered},
      {"another part's", Tagged(StatePart::kS3, backup)},
      {"expired",
       Tagged(StatePart::kTx, backup, "AAAAAAAAAAAAAAAAAAAAAA", kDefaultStateValidity + 1)},
  };
  for (const Case& c : cases) {
    CJuxTransaction fresh(CJuxTransaction::kCreateNew);
    std::string restored = "left over";
    EXPECT_TRUE(FAILED(Restore(c.input, fresh, &restored))) << c.what;
    EXPECT_EQ(Title(fresh), "Dear Anna") << c.what;
    EXPECT_EQ(restored, "left over") << c.what;
  }
  const auto reports = Events("Error restoring transaction state");
  // One report for each refused input: four cases, four events.
  ASSERT_EQ(reports.size(), std::size(cases));
  EXPECT_EQ(TelemetryText().find(backup), std::string::npos);
  for (const auto& report : reports) {
    EXPECT_EQ(report.dump().find(backup), std::string::npos) << "the backup only as a digest";
    EXPECT_TRUE(report["details"]["restorestring"].get<std::string>().starts_with("len="));
  }
}

TEST_F(TransactionStateTest, AnotherUsersPartIsRefused) {
  // The tag has to be made before the login below, because it is bound to the user who is current
  // at that moment; made afterwards it would be Bob's own and would verify.
  const std::string tagged = Tagged(StatePart::kTx, BackupOf(Changed()));
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(AppstateTesting::Object(AppstateTesting::Documents::kBob)),
            S_OK);
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(FAILED(Restore(tagged, fresh)));
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
}

TEST_F(TransactionStateTest, ABackupTheKernelRefusesIsTheRestoreError) {
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  // The tag is good, so the text gets past the tag check and it is the kernel's Restore that
  // fails.
  EXPECT_TRUE(FAILED(Restore(Tagged(StatePart::kTx, "JUXTX1;damaged"), fresh)));
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
}

TEST_F(TransactionStateTest, NothingToRestore) {
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_EQ(Restore("", fresh), S_OK);
  // A token while no service is configured: nothing restored.
  EXPECT_EQ(Restore(Tagged(StatePart::kTx, MakeStateToken(kGuid)), fresh), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Anna");
  EXPECT_TRUE(Events("Error restoring transaction state").empty());
}

TEST_F(TransactionStateTest, WithTheServiceDownTheBackupFallsBackToTaggedState) {
  // A service is configured here but nothing answers at its address, so a store is attempted and
  // fails, unlike in the tests that configure none.
  UseService(ClosedServiceAddress());
  const CJuxTransaction source = Changed();
  std::string output;
  ASSERT_EQ(BackupStateTransaction(nullptr, source, output, false), S_OK);
  EXPECT_EQ(Opened(StatePart::kTx, output), BackupOf(source));
  // The output looks the same as without a service; only the traces show that the store was
  // attempted.
  EXPECT_GT(StateServiceTraces(), 0u) << "a store was tried";
  EXPECT_EQ(TelemetryText().find(BackupOf(source)), std::string::npos);

  // Serialised state while the service is in use is taken as it is.
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(Restore(output, fresh), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Bob");
}

TEST_F(TransactionStateTest, ATokenWhoseFetchFailsIsTheRestoreError) {
  UseService(ClosedServiceAddress());
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  std::string restored = "left over";
  // Tag and token are both well formed, which leaves the fetch as the one step that can fail.
  EXPECT_TRUE(FAILED(Restore(Tagged(StatePart::kTx, MakeStateToken(kGuid)), fresh, &restored)));
  EXPECT_EQ(restored, "left over");
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
  EXPECT_EQ(TelemetryText().find(kGuid), std::string::npos);
}

TEST_F(TransactionStateTest, ForcedSerialisedBacksUpWithoutTheService) {
  UseService(ClosedServiceAddress());
  const CJuxTransaction source = Changed();
  std::string output;
  // Backing up as kTc instead of the default also shows that the part given by the caller is the
  // one the text is tagged with.
  ASSERT_EQ(BackupStateTransaction(nullptr, source, output, true, StatePart::kTc), S_OK);
  EXPECT_EQ(Opened(StatePart::kTc, output), BackupOf(source));
  EXPECT_EQ(StateServiceTraces(), 0u) << "no store was tried";
}

TEST_F(TransactionStateTest, CleanupAndKeepAliveNeverFail) {
  const std::string token = Tagged(StatePart::kTx, MakeStateToken(kGuid));
  // These two calls run with no service configured, the ones after UseService against an address
  // that does not answer; S_OK is due in both situations.
  EXPECT_EQ(CleanupState(nullptr, Changed(), token, true, true), S_OK);
  EXPECT_EQ(KeepAliveState(nullptr, Changed(), token), S_OK);
  UseService(ClosedServiceAddress());
  EXPECT_EQ(CleanupState(nullptr, Changed(), token, true, true), S_OK);
  // With `strip` false the whole text is the key, and an untagged GUID text passes `check`.
  EXPECT_EQ(CleanupState(nullptr, Changed(), kGuid, false, true), S_OK);
  EXPECT_EQ(KeepAliveState(nullptr, Changed(), token), S_OK);
  EXPECT_EQ(KeepAliveState(nullptr, Changed(), "untagged"), S_OK);
}

}  // namespace
