/*
 * Calls the step method on a letter as the engine does and checks which binding answers and what
 * the continuation holds afterwards. CallOnLetter presets it to 4, so a value written by a method,
 * 3, can be told from one left alone. Bindings outlast a call, so they are reset after each test.
 */
#include "juxlib/stepmethod.h"

#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

// Counts from 1, as parameters do. The vector index and the bit of the write-back mask are one
// less: index 7 and 1 << 7.
constexpr std::uint32_t kContinuation = 8;

class StepMethodTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
  void TearDown() override { ActionRegistry::Get().Reset(); }

  // The engine's call on a letter: eleven parameters, the continuation
  // (TONEXT, 4) the only one written back.
  HRESULT CallOnLetter() {
    std::vector<CJuxValue> values(11);
    values[kContinuation - 1] = CJuxEnum::FromInt64(4);
    std::vector<CJuxValue*> arguments;
    // The pointers reach into `values`, which must keep its size until the call is over.
    for (CJuxValue& value : values) arguments.push_back(&value);
    const HRESULT result =
        Store::Get()
            .MakeObject(Documents::kLetterObject)
            .CallActionEx(CJuxTransaction(), Store::Get().MakeObject(kActionStepMethod), 11,
                          1u << (kContinuation - 1), arguments.data());
    // Taken after a failed call as well, so that tests can see the 4 left in place.
    continuation_ = values[kContinuation - 1].ToInteger();
    return result;
  }

  std::int64_t continuation_ = 0;
};

TEST_F(StepMethodTest, TheMethodOfTheStepsClassOrOfABaseClassRuns) {
  for (const ObjectId step_class : {Documents::kLetter, Documents::kDocument}) {
    // Drops the binding for kLetter, which would otherwise answer in the second round, where the
    // one for the base class is to be found.
    ActionRegistry::Get().Reset();
    ActionRegistry::Get().Bind(kActionStepMethod,
                               ActionBinding{ActionHandler([](ActionContext& call) {
                                               EXPECT_EQ(GetParameterCount(call.method), 11u);
                                               return SetParameter(call.method, kContinuation,
                                                                   CJuxObject(),
                                                                   CJuxEnum::FromInt64(3));
                                             }),
                                             {},
                                             false},
                               step_class);
    EXPECT_EQ(CallOnLetter(), S_OK);
    EXPECT_EQ(continuation_, 3) << "written back";
  }
}

TEST_F(StepMethodTest, AClassMayDefineItsMethodAsAKernelExpression) {
  const struct {
    const char* text;
    bool succeeds;
  } cases[] = {{"juxobj.objname", true}, {"1 / 0", false}};
  for (const auto& c : cases) {
    ActionRegistry::Get().Bind(
        kActionStepMethod, ActionBinding{ExpressionBinding{c.text}, {}, false}, Documents::kLetter);
    EXPECT_EQ(SUCCEEDED(CallOnLetter()), c.succeeds) << c.text;
    // An expression's value does not become the continuation: it stays 4 whether the text yields a
    // name or fails.
    EXPECT_EQ(continuation_, 4) << c.text;
  }
}

TEST_F(StepMethodTest, AStepWhoseClassDefinesNoneFailsNamingTheClass) {
  EXPECT_TRUE(FAILED(CallOnLetter()));
  EXPECT_EQ(GetKernelError().error, kErrNoImplementation);
  EXPECT_NE(GetKernelError().text.find(
                "JUX.1.1001.1.32451 (the step method of the class JUX.1.500.1.21)"),
            std::string::npos)
      << GetKernelError().text;
}

}  // namespace
}  // namespace JuxLib
