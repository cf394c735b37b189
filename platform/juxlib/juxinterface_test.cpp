/*
 * Drives the kernel's COM objects the way a script would, by member name through IDispatch, and
 * compares the answers with the sample documents. One test each covers the runtime, a transaction
 * and the wrapping done by Assign.
 */
#include "juxlib/juxinterface.h"

#include "com/testing/describevariant.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/testing/dispatch.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <thread>

namespace JuxLib {
namespace {

using Testing::CallMethod;
using Testing::DispatchOf;
using Testing::Documents;
using Testing::GetProperty;

CJuxObject InterfaceObject(ObjectId id) { return Store::Get().MakeObject(id); }

// The kernel value of a VARIANT.
CJuxValue ValueOf(const Testing::DispatchResult& answer) {
  // The fatal ASSERT forms work only in functions that return void, so a failed call is recorded
  // here and the function goes on.
  EXPECT_EQ(answer.result, S_OK);
  CJuxValue value;
  EXPECT_EQ(value.Init(*answer.value, true), S_OK);
  return value;
}

class JuxInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
};

TEST_F(JuxInterfaceTest, RuntimeMembersAnswerForTheCallingThread) {
  // The logins are made on a thread of the test's own, so that the test's main thread keeps its
  // state. The join comes before the test ends, so the lambda's checks still count for it.
  std::thread([] {
    ASSERT_EQ(CJuxRuntime::Login(), S_OK);
    ASSERT_EQ(CJuxRuntime::Login(InterfaceObject(Documents::kAnna)), S_OK);
    const CJuxInterface runtime = CJuxInterface::FromRuntime(CJuxRuntime());
    const ComPtr<IDispatch> juxrt = DispatchOf(runtime);

    EXPECT_TRUE(ValueOf(GetProperty(juxrt.Get(), "GetCurrentUser")) ==
                InterfaceObject(Documents::kAnna));
    // Covers two things at once: a name in another case, and a getter called as a method instead
    // of read as a property.
    EXPECT_TRUE(ValueOf(CallMethod(juxrt.Get(), "getcurrentuser")) ==
                InterfaceObject(Documents::kAnna));
    const CJuxValue letter =
        ValueOf(CallMethod(juxrt.Get(), "GetObject", {*Variant::Text("JUX.1.500.1.100")}));
    EXPECT_TRUE(letter == InterfaceObject(Documents::kLetterObject));
    EXPECT_EQ(Describe(*CallMethod(juxrt.Get(), "GetObject", {*Variant::Text("nothing")}).value),
              "EMPTY");
    EXPECT_EQ(ValueOf(CallMethod(juxrt.Get(), "CreateDictionary")).GetTag(), JuxTag::kDictionary);
    EXPECT_EQ(ValueOf(GetProperty(juxrt.Get(), "GetCurrentDateTime")).GetTag(), JuxTag::kDateTime);

    // Three different refusals: a wrong argument count, a put on a member that can only be read or
    // called, and a runtime function that is not in the member table, which already fails at the
    // name lookup.
    EXPECT_EQ(CallMethod(juxrt.Get(), "GetObject").result, DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Testing::PutProperty(juxrt.Get(), "GetCurrentUser", *Variant::I4(1)).result,
              DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(GetProperty(juxrt.Get(), "Login").result, DISP_E_UNKNOWNNAME);
  }).join();
}

TEST_F(JuxInterfaceTest, TransactionMembersActOnThatTransaction) {
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  // The interface value is a temporary; the ComPtr holds a reference of its own that keeps the
  // dispatch object alive.
  const ComPtr<IDispatch> juxtx = DispatchOf(CJuxInterface::FromTransaction(transaction));
  Variant folder_class;
  ASSERT_EQ(CJuxValue(InterfaceObject(Documents::kFolder)).CopyTo(folder_class.Put()), S_OK);

  const CJuxValue created = ValueOf(CallMethod(juxtx.Get(), "CreateObject", {*folder_class}));
  ASSERT_EQ(created.GetTag(), JuxTag::kObject);
  // The local handle sees what was created through the dispatch object, so the copy held there
  // stands for the same transaction.
  EXPECT_TRUE(transaction.IsCreated(CJuxObject::FromValue(created)));
  // VARIANT_TRUE is -1.
  EXPECT_EQ(Describe(*GetProperty(juxtx.Get(), "IsModified").value), "BOOL:-1");
  ASSERT_EQ(CallMethod(juxtx.Get(), "Abort").result, S_OK);
  EXPECT_FALSE(transaction.IsModified());

  // The text reaches Persist as a value that is no object. The failure arrives as an exception
  // with a description, not as the bare status.
  const Testing::DispatchResult missing =
      CallMethod(juxtx.Get(), "Persist", {*Variant::Text("not an object")});
  EXPECT_EQ(missing.result, DISP_E_EXCEPTION);
  EXPECT_FALSE(missing.description.Empty());
  // Committing still succeeds after the abort has dropped the changes.
  EXPECT_EQ(CallMethod(juxtx.Get(), "Commit").result, S_OK);
}

TEST_F(JuxInterfaceTest, AssignWrapsKernelValuesAndKeepsInterfaces) {
  CJuxDictionary parameters = CJuxDictionary::Create();
  ASSERT_EQ(parameters.SetEntryValue("y", CJuxInteger::FromInt64(41)), S_OK);
  CJuxInterface juxparameters;
  ASSERT_EQ(juxparameters.Assign(parameters), S_OK);
  ASSERT_NE(juxparameters.GetInterface(), nullptr);
  const ComPtr<IDispatch> members = DispatchOf(juxparameters);
  EXPECT_EQ(Describe(*GetProperty(members.Get(), "y").value), "I8:41");

  Variant variant;
  ASSERT_EQ(juxparameters.CopyTo(variant.Put()), S_OK);
  CJuxValue back;
  // Going through a VARIANT and back unwraps the dispatch object, so a dictionary does not come
  // back as an opaque interface.
  ASSERT_EQ(back.Init(*variant, false), S_OK);
  EXPECT_EQ(back.GetTag(), JuxTag::kDictionary) << "the kernel value, not an interface";
  EXPECT_TRUE(back == parameters);

  CJuxInterface same;
  ASSERT_EQ(same.Assign(juxparameters), S_OK);
  EXPECT_EQ(same.GetInterface(), juxparameters.GetInterface());

  CJuxInterface user;
  // A list is wrapped as its first element, so the title read below is the letter's.
  ASSERT_EQ(user.Assign(CJuxValueArray::FromObject(InterfaceObject(Documents::kLetterObject))),
            S_OK);
  EXPECT_EQ(Describe(*GetProperty(DispatchOf(user).Get(), "title").value), "BSTR:Dear Anna");

  CJuxInterface refused;
  // Text has no dispatch object and falls through to the typed conversion, which refuses it; an
  // empty value gets a different code, OLE_E_BLANK.
  EXPECT_EQ(refused.Assign(CJuxString::FromCStr("text")), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(refused.GetInterface(), nullptr);
  EXPECT_EQ(refused.Assign(CJuxValue()), OLE_E_BLANK);
}

}  // namespace
}  // namespace JuxLib
