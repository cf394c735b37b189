#include "h/userobjectaction.h"

#include "h/juxrefs.h"
#include "h/testing/usermodel.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using Docs = JuxLib::Testing::Documents;

JuxLib::CJuxObject ActionTestObject(JuxLib::ObjectId id) {
  return JuxLib::Store::Get().MakeObject(id);
}

class UserObjectActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Docs::Load();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(ActionTestObject(Docs::kAnna)), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The call for the letter as reference; `value` starts as a marker.
  std::string Answer() {
    CJuxValue value = JuxLib::CJuxString::FromCStr("untouched");
    EXPECT_EQ(CallUserObjectAction(transaction_, value, ActionTestObject(Docs::kLetterObject)),
              S_OK);
    return JuxLib::CJuxString::GetChars(value);
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(UserObjectActionTest, TheNamedObjectAnswersForTheReference) {
  ScriptUserModelAnswer(ActionTestObject(Docs::kFolderObject),
                        JuxLib::CJuxString::FromCStr("answer"));
  EXPECT_EQ(Answer(), "answer");
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.GetID(), Docs::kFolderObject);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[0]).GetID(), Docs::kLetterObject);
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetUserValueObject)[0].target.GetID(),
            Docs::kAnna);
}

TEST_F(UserObjectActionTest, TheValueStaysWithoutObjectOrAnswer) {
  EXPECT_EQ(Answer(), "untouched") << "the user's model has no method";
  ScriptUserModelAnswer(JuxLib::CJuxObject(), JuxLib::CJuxString::FromCStr("answer"));
  EXPECT_EQ(Answer(), "untouched") << "no object named";
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue).empty());
  ScriptUserModelAnswer(ActionTestObject(Docs::kFolderObject),
                        JuxLib::CJuxString::FromCStr("answer"));
  JuxLib::ActionRegistry::Get().Script(JuxId_AnswerUserValue,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_EQ(Answer(), "untouched") << "a failed answer";
}

}  // namespace
