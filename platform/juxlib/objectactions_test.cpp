#include "juxlib/objectactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

using Testing::Documents;

class ObjectActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ASSERT_EQ(CJuxRuntime::Login(Store::Get().MakeObject(Documents::kAnna)), S_OK);
  }

  HRESULT Create(ObjectId target, const CJuxTransaction& transaction, CJuxValue& created) {
    CJuxValue* arguments[] = {&created};
    return CallActionEx(Store::Get().MakeObject(target), transaction,
                        Store::Get().MakeObject(kActionCreateInstance), 1, 1, arguments);
  }
};

TEST_F(ObjectActionsTest, AClassMakesAnObjectThatItsTransactionKeeps) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  CJuxValue created;
  ASSERT_EQ(Create(Documents::kLetter, transaction, created), S_OK);
  const CJuxObject object = CJuxObject::FromValue(created);
  EXPECT_TRUE(transaction.IsCreated(object));
  EXPECT_EQ(object.GetClass(), Store::Get().MakeObject(Documents::kLetter));
  EXPECT_EQ(transaction.Commit(), S_OK);
  EXPECT_TRUE(HasValue(object.GetClass())) << "committed";
}

TEST_F(ObjectActionsTest, NoClassOrNoTransactionMakesNothing) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxValue untouched = CJuxString::FromCStr("untouched");
  CJuxValue created = untouched;
  EXPECT_TRUE(FAILED(Create(Documents::kLetterObject, transaction, created)));
  EXPECT_EQ(created, untouched);
  EXPECT_TRUE(FAILED(Create(Documents::kLetter, CJuxTransaction(), created)));
  EXPECT_EQ(created, untouched);
  EXPECT_FALSE(transaction.IsModified());
}

TEST_F(ObjectActionsTest, CalledWithFourArgumentsTheNewObjectComesInTheSecond) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  CJuxValue first = CJuxString::FromCStr("untouched");
  CJuxValue created;
  CJuxValue third;
  CJuxValue fourth;
  CJuxValue* arguments[] = {&first, &created, &third, &fourth};
  ASSERT_EQ(CallActionEx(Store::Get().MakeObject(Documents::kLetter), transaction,
                         Store::Get().MakeObject(kActionCreateInstance), 4, 0b1111, arguments),
            S_OK);
  EXPECT_EQ(CJuxObject::FromValue(created).GetClass(), Store::Get().MakeObject(Documents::kLetter));
  EXPECT_EQ(first, CJuxString::FromCStr("untouched"));
  EXPECT_FALSE(HasValue(third));
}

}  // namespace
}  // namespace JuxLib
