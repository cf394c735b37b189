/*
 * Compares ReadDefinedAttribute with a plain attribute read on the Documents model, signed in as
 * one of its users. The kernel error is state on the thread that outlives a call, so each check
 * clears it before reading and looks at it straight afterwards.
 */
#include "input/definedattribute.h"

#include "input/testing/inputtest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

class DefinedAttributeTest : public InputTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the documents must be loaded before a user from them
    // can sign in.
    InputTest::SetUp();
    Documents::Load();
    SignIn(Documents::kAnna);
  }

  static CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static void SignIn(JuxLib::ObjectId user) {
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(user)), S_OK);
  }

  // The read, with the kernel error it left on the thread.
  static CJuxValue Read(JuxLib::ObjectId object, JuxLib::ObjectId attribute,
                        JuxLib::ObjectId& raised) {
    // Without this, an error left by an earlier call would be taken for one raised by the read.
    JuxLib::ClearKernelError();
    CJuxValue value = ReadDefinedAttribute(CJuxTransaction(), Object(object), Object(attribute));
    raised = JuxLib::GetKernelError().error;
    return value;
  }
};

TEST_F(DefinedAttributeTest, ADefinedAttributeIsReadAsTheObjectAnswersIt) {
  JuxLib::ObjectId raised = 0;
  const CJuxValue title = Read(Documents::kLetterObject, Documents::kTitle, raised);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(title), "Dear Anna");
  EXPECT_EQ(raised, 0);

  // Bob is refused the title that Anna may read. The class defines the attribute, so the read goes
  // ahead and its failure and kernel error both come through.
  SignIn(Documents::kBob);
  const CJuxValue refused = Read(Documents::kLetterObject, Documents::kTitle, raised);
  EXPECT_TRUE(FAILED(refused.GetResult())) << "a refused read stays the read's answer";
  EXPECT_NE(raised, 0);
}

TEST_F(DefinedAttributeTest, AnAttributeTheClassLacksIsBlankAndRaisesNothing) {
  JuxLib::ClearKernelError();
  // The control: a plain read of the same attribute on the folder fails and raises. Without it,
  // the quiet answer below would prove nothing.
  const CJuxValue plain = Object(Documents::kFolderObject)
                              .GetAttributeValue(CJuxTransaction(), Object(Documents::kTitle));
  ASSERT_TRUE(FAILED(plain.GetResult()));
  ASSERT_NE(JuxLib::GetKernelError().error, 0) << "the plain read raises";

  JuxLib::ObjectId raised = 0;
  const CJuxValue title = Read(Documents::kFolderObject, Documents::kTitle, raised);
  // The blank value answers OLE_E_BLANK as its result, which sets it apart from the failure of a
  // refused read.
  EXPECT_EQ(title.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(raised, 0);
}

TEST_F(DefinedAttributeTest, NoObjectReadsBlank) {
  JuxLib::ClearKernelError();
  const CJuxValue value =
      ReadDefinedAttribute(CJuxTransaction(), CJuxObject(), Object(Documents::kTitle));
  EXPECT_EQ(value.GetResult(), OLE_E_BLANK);
  EXPECT_EQ(JuxLib::GetKernelError().error, 0);
}

}  // namespace
