/*
 * Tests the change check and the scoping rule on the sample documents, loaded before each test.
 * The check takes no user argument but goes by the session, so the table switches the session's
 * user from row to row.
 */
#include "juxlib/juxtoolsaccess.h"

#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using JuxLib::ObjectId;
using JuxLib::ObjectKey;
using JuxLib::Testing::Documents;

JuxLib::CJuxObject AccessObject(ObjectKey key) { return JuxLib::Store::Get().MakeObject(key); }
// Version 0 means the object itself; the version row in the table uses 1.
JuxLib::CJuxObject AccessObject(ObjectId id) { return AccessObject(ObjectKey{id, 0}); }

class JuxToolsAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
  // Constructed with the fixture, before SetUp loads the documents.
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(JuxToolsAccessTest, SetAccessNamesTheRefusal) {
  const struct {
    const char* what;
    ObjectId user;
    JuxLib::CJuxValue object;
    ObjectId attribute;
    ObjectId error;
  } cases[] = {
      {"an editor on a letter's title", Documents::kAnna, AccessObject(Documents::kLetterObject),
       Documents::kTitle, 0},
      {"a user without the change right", Documents::kBob, AccessObject(Documents::kLetterObject),
       Documents::kTitle, JuxLib::Meta::kErrNoChangeAccess},
      {"an attribute the class lacks", Documents::kAnna, AccessObject(Documents::kFolderObject),
       Documents::kTitle, JuxLib::Meta::kErrNoAttribute},
      {"a version's title", Documents::kAnna, AccessObject(ObjectKey{Documents::kLetterObject, 1}),
       Documents::kTitle, JuxLib::Meta::kErrVersionReadOnly},
  };
  JuxLib::Testing::ScopedSession session;
  for (const auto& c : cases) {
    session.Set(c.user);
    // An error left by the previous row must not be taken for this one's.
    JuxLib::ClearKernelError();
    const HRESULT checked = CheckAttrSetAccess(transaction_, c.object, AccessObject(c.attribute));
    EXPECT_EQ(SUCCEEDED(checked), c.error == 0) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, c.error) << c.what;
  }
  // A text has no object key, so this is refused before user or rights play a part.
  EXPECT_EQ(CheckAttrSetAccess(transaction_, JuxLib::CJuxString::FromCStr("letter"),
                               AccessObject(Documents::kTitle)),
            E_INVALIDARG);
}

TEST_F(JuxToolsAccessTest, TheScopingRuleIsTheTransactionsUntilCleared) {
  EXPECT_FALSE(JuxLib::HasValue(GetScopingRule(transaction_))) << "none in a fresh transaction";
  ASSERT_EQ(SetScopingRule(transaction_, AccessObject(Documents::kFolderObject)), S_OK);
  EXPECT_EQ(GetScopingRule(transaction_).GetID(), Documents::kFolderObject);
  EXPECT_FALSE(JuxLib::HasValue(GetScopingRule(JuxLib::CJuxTransaction(1))))
      << "another transaction has its own";
  // A blank object is the request to clear, after which the getter answers as in a fresh
  // transaction.
  ASSERT_EQ(SetScopingRule(transaction_, JuxLib::CJuxObject()), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(GetScopingRule(transaction_)));
}

}  // namespace
}  // namespace JuxTools
