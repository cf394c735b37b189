// The kernel tools' model method with parameters: set by index and type,
// run, outputs read.
#include "juxlib/juxtoolsmethod.h"

#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Testing::Documents;

constexpr ObjectId kAdd = MakeId(1001, 900101);

class MethodEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    if (HasFatalFailure()) return;
    ActionRegistry::Get().Reset();
  }
  void TearDown() override { ActionRegistry::Get().Reset(); }

  CJuxObject Object(ObjectId id) const { return Store::Get().MakeObject(id); }
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

// a and b come in as 1 and 2, the answer goes out in 3.
TEST_F(MethodEngineTest, ParametersGoInAndTheAnswerComesOut) {
  ActionRegistry::Get().Script(kAdd, [](ActionContext& call) {
    const std::int64_t sum = GetParameterValue(call.method, 1).ToInteger() +
                             GetParameterValue(call.method, 2).ToInteger();
    return SetParameter(call.method, 3, CJuxObject(), CJuxInteger::FromInt64(sum));
  });
  const CJuxObject integer = Object(Meta::Sys(13));
  JuxMethodEngineCall call(transaction_, Object(kAdd), Object(Documents::kLetter));
  ASSERT_EQ(S_OK, call.GetStatus());
  ASSERT_EQ(S_OK, call.SetParameter(1, integer, CJuxInteger::FromInt64(20)));
  ASSERT_EQ(S_OK, call.SetParameter(2, integer, CJuxString::FromCStr("22")));
  ASSERT_EQ(S_OK, call.Run());
  EXPECT_EQ(42, call.GetParameterValue(3, integer).ToInteger());
  const std::vector<RecordedCall> calls = ActionRegistry::Get().GetCalls(kAdd);
  ASSERT_EQ(1u, calls.size());
  EXPECT_TRUE(calls[0].target == Object(Documents::kLetter));
}

TEST_F(MethodEngineTest, AMethodWithoutImplementationRunsNothing) {
  JuxMethodEngineCall call(transaction_, Object(kAdd), Object(Documents::kLetter));
  EXPECT_EQ(OLE_E_BLANK, call.GetStatus());
  EXPECT_EQ(OLE_E_BLANK, call.SetParameter(1, CJuxObject(), CJuxInteger::FromInt64(1)));
  EXPECT_TRUE(FAILED(call.Run()));
  EXPECT_FALSE(HasValue(call.GetParameterValue(1, CJuxObject())));
  EXPECT_EQ(OLE_E_BLANK, JuxMethodEngine(transaction_, Object(kAdd), Object(Documents::kLetter)));
}

}  // namespace
}  // namespace JuxTools
