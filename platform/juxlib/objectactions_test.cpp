/*
 * Tests two built-in actions through CallActionEx: making an instance of a class, and preparing an
 * attribute write, which takes a change lock. The fixture loads the documents and logs in before
 * each test, and Create wraps the call with a single out argument. The lock test adds a second
 * thread to show who has to wait. The other tests check in which argument the new object arrives
 * and that a refused call leaves its argument as it was.
 */
#include "juxlib/objectactions.h"

#include "juxlib/changelock.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace JuxLib {
namespace {

using Testing::Documents;

class ObjectActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ASSERT_EQ(CJuxRuntime::Login(Store::Get().MakeObject(Documents::kAnna)), S_OK);
  }

  // The count 1 and the mask 1 announce one argument and mark bit 0, argument 0, as an out, so the
  // new object arrives in `created`.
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

// The change lock: the same thread may take it again through another
// transaction; another thread waits until the holder commits or aborts.
TEST_F(ObjectActionsTest, PreparingAWriteHoldsTheAttributesLockUntilCommitOrAbort) {
  const CJuxObject letter = Store::Get().MakeObject(Documents::kLetterObject);
  // Here the out mask is 0: the attribute goes in and nothing comes back.
  const auto prepare = [&](const CJuxTransaction& transaction) {
    CJuxValue attribute = Store::Get().MakeObject(Documents::kTitle);
    CJuxValue* arguments[] = {&attribute};
    return CallActionEx(letter, transaction, Store::Get().MakeObject(kActionPrepareAttributeWrite),
                        1, 0, arguments);
  };
  for (const bool commit : {true, false}) {
    CJuxTransaction holder(CJuxTransaction::kCreateNew);
    ASSERT_EQ(prepare(holder), S_OK);
    EXPECT_EQ(prepare(holder), S_OK) << "held already";
    CJuxTransaction same_thread(CJuxTransaction::kCreateNew);
    EXPECT_EQ(prepare(same_thread), S_OK) << "re-entrant on its thread";
    // `holder` still has the lock after this abort, as the waiting thread below shows.
    ASSERT_EQ(same_thread.Abort(), S_OK);
    std::atomic<bool> entered{false};
    std::thread other([&] {
      // SetUp logged in on the test's own thread; this thread logs in for itself.
      EXPECT_EQ(CJuxRuntime::Login(Store::Get().MakeObject(Documents::kAnna)), S_OK);
      CJuxTransaction transaction(CJuxTransaction::kCreateNew);
      EXPECT_EQ(prepare(transaction), S_OK);
      entered = true;
    });
    // A thread that starts late can only leave `entered` false, so a slow machine cannot make the
    // next check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load()) << "waits while the holder is open";
    ASSERT_EQ(commit ? holder.Commit() : holder.Abort(), S_OK);
    other.join();
    EXPECT_TRUE(entered.load());
  }
  EXPECT_EQ(HoldChangeLock(CJuxTransaction(), Documents::kLetterObject, Documents::kTitle),
            E_POINTER);
}

TEST_F(ObjectActionsTest, NoClassOrNoTransactionMakesNothing) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const CJuxValue untouched = CJuxString::FromCStr("untouched");
  CJuxValue created = untouched;
  // kLetterObject is an instance and not a class, so there is nothing to instantiate.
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
  // The mask 0b1111 marks all four arguments as outs, yet just index 1 receives the object.
  ASSERT_EQ(CallActionEx(Store::Get().MakeObject(Documents::kLetter), transaction,
                         Store::Get().MakeObject(kActionCreateInstance), 4, 0b1111, arguments),
            S_OK);
  EXPECT_EQ(CJuxObject::FromValue(created).GetClass(), Store::Get().MakeObject(Documents::kLetter));
  EXPECT_EQ(first, CJuxString::FromCStr("untouched"));
  EXPECT_FALSE(HasValue(third));
}

}  // namespace
}  // namespace JuxLib
