#include "entry/usecases/stateusecases.h"

#include "appstate/testing/appstatetest.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

using UseCase = HRESULT (*)(CJuxObject*, CJuxTransaction*, CJuxMethod*);

CJuxValue Text(const std::string& text) { return JuxLib::CJuxString::FromCStr(text.c_str()); }

class StateUseCasesTest : public AppStateTest {
 protected:
  StateUseCasesTest()
      : host_(TestingHost::MakeHost<TestingHost::FullHost>()),
        control_(ComObject<CZIRKControl>::Create()) {
    control_->AttachRequest(host_.Get());
  }

  // Calls `use_case` in `transaction` while the control's request runs.
  HRESULT CallRunning(UseCase use_case, CJuxTransaction& transaction,
                      std::vector<CJuxValue> arguments) {
    const EngineState state(S_OK, transaction,
                            JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()), CJuxObject(),
                            "IIS", 0);
    return Call(use_case, transaction, std::move(arguments));
  }
  HRESULT Call(UseCase use_case, CJuxTransaction& transaction, std::vector<CJuxValue> arguments) {
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
    CJuxObject object;
    return use_case(&object, &transaction, &method_);
  }
  CJuxValue Parameter(std::uint32_t index) const {
    return JuxLib::GetParameterValue(method_, index);
  }

  ComPtr<ComObject<TestingHost::FullHost>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  CJuxMethod method_;
};

TEST_F(StateUseCasesTest, BackupAndRestoreThroughTheRunningRequest) {
  CJuxTransaction source = Changed();
  ASSERT_EQ(CallRunning(OVTZIRKBackupStateTransaction, source, {CJuxValue()}), S_OK);
  const std::string tagged = JuxLib::CJuxString::GetChars(Parameter(1));
  EXPECT_EQ(Opened(StatePart::kTx, tagged), BackupOf(source));

  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(CallRunning(OVTZIRKRestoreStateTransaction, fresh, {Text(tagged), CJuxValue()}), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Bob");
  EXPECT_EQ(CallRunning(OVTZIRKCleanupState, fresh, {Text(tagged)}), S_OK);
  EXPECT_EQ(CallRunning(OVTZIRKKeepAliveState, fresh, {Text(tagged)}), S_OK);
}

TEST_F(StateUseCasesTest, FailuresReachTheKernel) {
  CJuxTransaction none;
  EXPECT_TRUE(FAILED(CallRunning(OVTZIRKBackupStateTransaction, none, {Text("left over")})))
      << "a failed backup is no success";
  EXPECT_FALSE(JuxLib::HasValue(Parameter(1)));

  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(FAILED(
      CallRunning(OVTZIRKRestoreStateTransaction, fresh, {Text(BackupOf(Changed())), CJuxValue()})))
      << "an untagged backup";
  EXPECT_EQ(Title(fresh), "Dear Anna");
}

TEST_F(StateUseCasesTest, WithoutARunningRequestNothingHappens) {
  CJuxTransaction source = Changed();
  EXPECT_EQ(Call(OVTZIRKBackupStateTransaction, source, {Text("left over")}), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(Parameter(1)));
  const std::string tagged = Tagged(StatePart::kTx, BackupOf(source));
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_EQ(Call(OVTZIRKRestoreStateTransaction, fresh, {Text(tagged), CJuxValue()}), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Anna");
  EXPECT_EQ(Call(OVTZIRKCleanupState, fresh, {Text(tagged)}), S_OK);
  EXPECT_EQ(Call(OVTZIRKKeepAliveState, fresh, {Text(tagged)}), S_OK);
}

// The tagged transaction variables of a page are opened without a request;
// those of another part, or untagged, are refused and nothing is handed out.
TEST_F(StateUseCasesTest, TransactionVariablesAreOpenedOnlyFromTheirOwnTag) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const std::string variables = "JUXDICT2;saved variables";
  ASSERT_EQ(Call(OVTZIRKOpenTransactionVariables, transaction,
                 {Text(Tagged(StatePart::kS5, variables)), CJuxValue()}),
            S_OK);
  EXPECT_EQ(JuxLib::CJuxString::GetChars(Parameter(2)), variables);
  for (const std::string& refused : {Tagged(StatePart::kTx, variables), variables}) {
    EXPECT_TRUE(
        FAILED(Call(OVTZIRKOpenTransactionVariables, transaction, {Text(refused), CJuxValue()})))
        << refused;
    EXPECT_FALSE(JuxLib::HasValue(Parameter(2)));
  }
}

}  // namespace
