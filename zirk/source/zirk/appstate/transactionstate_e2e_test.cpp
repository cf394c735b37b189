// The transaction state against the build's ovtstatesvc, and the service
// going down mid-run.
#include "appstate/testing/appstatetest.h"
#include "appstate/testing/tokenusers.h"
#include "appstate/transactionstate.h"
#include "appstate/webtoken.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxTransaction;

class TransactionStateE2ETest : public AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    // The service takes the engine's token: both share the key file.
    { std::ofstream(key_file_, std::ios::binary) << std::string(48, 'q'); }
    std::filesystem::permissions(
        key_file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    setenv(kStateServiceKeyFileSetting, key_file_.c_str(), 1);
    WytGuiBase::ResetEnvForTesting();
    TokenUsers::ScriptIssuer(TokenUsers::kIssuer);
    TokenUsers::ScriptSerialiser();
    service_ = std::make_unique<StateServiceProcess>(
        std::vector<std::string>{"--key-file", key_file_.string()});
    ASSERT_FALSE(service_->Base().empty()) << "ovtstatesvc did not start";
    UseService(service_->Base());
  }
  void TearDown() override {
    service_.reset();
    unsetenv(kStateServiceKeyFileSetting);
    WytGuiBase::ResetEnvForTesting();
    std::filesystem::remove(key_file_);
    AppStateTest::TearDown();
  }

  HRESULT Restore(const std::string& tagged, CJuxTransaction& into) {
    std::string restored;
    return RestoreStateTransaction(nullptr, into, tagged, restored, false);
  }

  std::filesystem::path key_file_ =
      std::filesystem::path(::testing::TempDir()) / ("tokenkey-" + std::to_string(::getpid()));
  std::unique_ptr<StateServiceProcess> service_;
};

TEST_F(TransactionStateE2ETest, TheServiceKeepsTheBackupUntilItGoesDown) {
  const CJuxTransaction source = Changed();
  std::string stored;
  ASSERT_EQ(BackupStateTransaction(nullptr, source, stored, false), S_OK);
  EXPECT_TRUE(IsAppStateKey(Opened(StatePart::kTx, stored)));
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(Restore(stored, fresh), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Bob");

  service_->Stop();
  // A failed store falls back to the tagged backup, with success.
  std::string fallback;
  ASSERT_EQ(BackupStateTransaction(nullptr, Changed("Dear Carl"), fallback, false), S_OK);
  EXPECT_FALSE(IsAppStateKey(Opened(StatePart::kTx, fallback)));
  CJuxTransaction second(CJuxTransaction::kCreateNew);
  ASSERT_EQ(Restore(fallback, second), S_OK);
  EXPECT_EQ(Title(second), "Dear Carl");

  // A failed fetch is the restore error, and restores nothing.
  CJuxTransaction third(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(FAILED(Restore(stored, third)));
  EXPECT_EQ(Title(third), "Dear Anna");
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
}

}  // namespace
