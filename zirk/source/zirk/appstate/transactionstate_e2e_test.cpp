// The transaction state against the build's ovtstatesvc, and the service
// going down mid-run.
#include "appstate/testing/appstatetest.h"
#include "appstate/testing/sharedkeyservice.h"
#include "appstate/testing/tokenusers.h"
#include "appstate/transactionstate.h"
#include "appstate/webtoken.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxTransaction;

// Each call to the service is made for a user with a signed web token, so SetUp scripts the two
// kernel actions that BuildWebToken runs before it points the engine at the service.
class TransactionStateE2ETest : public AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    TokenUsers::ScriptIssuer(TokenUsers::kIssuer);
    TokenUsers::ScriptSerialiser();
    service_ = std::make_unique<AppstateTesting::SharedKeyService>("tokenkey");
    ASSERT_FALSE(service_->Base().empty()) << "ovtstatesvc did not start";
    UseService(service_->Base());
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp, while the base fixture is still up.
    service_.reset();
    AppStateTest::TearDown();
  }

  HRESULT Restore(const std::string& tagged, CJuxTransaction& into) {
    std::string restored;
    return RestoreStateTransaction(nullptr, into, tagged, restored, false);
  }

  std::unique_ptr<AppstateTesting::SharedKeyService> service_;
};

TEST_F(TransactionStateE2ETest, TheServiceKeepsTheBackupUntilItGoesDown) {
  const CJuxTransaction source = Changed();
  std::string stored;
  ASSERT_EQ(BackupStateTransaction(nullptr, source, stored, false), S_OK);
  // S_OK alone would not show that the store worked, because the fallback returns it too; a key
  // inside the tag does.
  EXPECT_TRUE(IsAppStateKey(Opened(StatePart::kTx, stored)));
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(Restore(stored, fresh), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Bob");

  // The address stays configured, so the next backup still tries the service and `stored` still
  // names an entry there.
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
  // "Dear Anna" is the title that a new transaction shows, so the failed restore changed nothing.
  EXPECT_EQ(Title(third), "Dear Anna");
  // One event for the whole test: neither the fallback backup nor the two good restores may report
  // one.
  EXPECT_EQ(Events("Error restoring transaction state").size(), 1u);
}

}  // namespace
