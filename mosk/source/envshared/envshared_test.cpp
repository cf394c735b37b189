// The shared helpers on the kernel stand-in's fixture model: the value
// rules, the parameter and action calls, the own transaction and the
// objects a request may name.
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "envshared/owntransaction.h"
#include "envshared/requestobjects.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using Documents = JuxLib::Testing::Documents;

// The parameter test only builds a call on this method and never runs it, so no handler is
// registered for it.
constexpr JuxLib::ObjectId kEcho = JuxLib::MakeId(500, 9001);

// Each test starts logged in as Anna on freshly loaded documents. A test may log in someone else
// without restoring her, because SetUp runs again before the next one.
class EnvSharedTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs without a logged-in user.
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::ActionRegistry::Get().Reset();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static CJuxObject Object(JuxLib::ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  // Blank by an explicitly stored status, unlike the never assigned CJuxValue(); the rules must
  // answer the same for both.
  static CJuxValue Blank() {
    CJuxValue blank;
    SetStatusValue(blank, OLE_E_BLANK);
    return blank;
  }
  static CJuxValue Failure() {
    CJuxValue failure;
    SetStatusValue(failure, E_ACCESSDENIED);
    return failure;
  }
};

TEST_F(EnvSharedTest, ValuesArePresentTrueAndCountedByOneRule) {
  // Tagged as a string but without payload, so a check of the tag alone would take it for text.
  JuxLib::CJuxString null_text;
  null_text.SetCountedPointer(JuxLib::JuxTag::kString, nullptr);
  struct Case {
    const char* name;
    CJuxValue value;
    bool present;
    bool truth;
    HRESULT status;
    std::int64_t number;
  };
  // Present and true are separate columns because they differ: the text "7" is present, yet
  // neither true nor the number 7, and an object is present but not true.
  const Case cases[] = {
      {"unset", CJuxValue(), false, false, OLE_E_BLANK, 0},
      {"blank", Blank(), false, false, OLE_E_BLANK, 0},
      {"error", Failure(), false, false, E_ACCESSDENIED, 0},
      {"null reference", null_text, false, false, OLE_E_BLANK, 0},
      {"empty list", CJuxValueArray(), true, false, S_OK, 0},
      {"text", JuxLib::CJuxString::FromCStr("7"), true, false, S_OK, 0},
      {"zero", JuxLib::CJuxInteger::FromInt64(0), true, false, S_OK, 0},
      {"integer", JuxLib::CJuxInteger::FromInt64(42), true, true, S_OK, 42},
      {"enumeration", JuxLib::CJuxEnum::FromInt64(3), true, true, S_OK, 3},
      {"true", JuxLib::CJuxBoolean::FromBool(true), true, true, S_OK, 1},
      {"false", JuxLib::CJuxBoolean::FromBool(false), true, false, S_OK, 0},
      {"object", Object(Documents::kLetterObject), true, false, S_OK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EnvShared::IsPresent(c.value), c.present);
    EXPECT_EQ(EnvShared::IsTrue(c.value), c.truth);
    EXPECT_EQ(EnvShared::StatusOf(c.value), c.status);
    EXPECT_EQ(EnvShared::ReadNumber(c.value), c.number);
  }
}

TEST_F(EnvSharedTest, ParametersAreReadAsTextAndWrittenAsOneElementLists) {
  JuxLib::CJuxMethod method =
      JuxLib::MakeMethod(Object(kEcho), Object(Documents::kAnna), {},
                         {JuxLib::CJuxString::FromCStr("text"), JuxLib::CJuxInteger::FromInt64(5)});
  // The call carries two arguments, a text and the number 5; index 9 lies beyond both. The 5 must
  // come back as blank, not be converted to "5".
  EXPECT_STREQ(EnvShared::ReadTextParameter(method, 1).GetChars(), "text");
  EXPECT_FALSE(HasValue(EnvShared::ReadTextParameter(method, 2))) << "a number is no text";
  EXPECT_FALSE(HasValue(EnvShared::ReadTextParameter(method, 9))) << "absent";

  // Parameters 3 and 4 are not among the two arguments given above, so these writes must also work
  // where the call holds nothing yet.
  ASSERT_EQ(EnvShared::WriteSingleParameter(method, 3, *JuxRef_String(),
                                            JuxLib::CJuxString::FromCStr("answer")),
            S_OK);
  const CJuxValue written = JuxLib::GetParameter(method, 3);
  ASSERT_EQ(written.GetValueCount(), 1u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(written), "answer");

  ASSERT_EQ(EnvShared::WriteSingleParameter(method, 4, *JuxRef_String(),
                                            JuxLib::CJuxString::FromCStr("")),
            S_OK);
  const CJuxValue empty = JuxLib::GetParameter(method, 4);
  ASSERT_TRUE(empty.IsArray());
  ASSERT_EQ(empty.GetValueCount(), 1u);
  // Empty text still gives a list of one element; the blank sits inside the list, not in its
  // place.
  EXPECT_EQ(CJuxValueArray::GetData(empty)[0].GetResult(), OLE_E_BLANK);
}

TEST_F(EnvSharedTest, ANewDictionaryTakesEntries) {
  const CJuxValue in = JuxLib::CJuxString::FromCStr("in");
  JuxLib::CJuxDictionary dictionary;
  ASSERT_EQ(EnvShared::NewDictionary(dictionary), S_OK);
  EXPECT_EQ(dictionary.SetEntryValue("key", in), S_OK);
  EXPECT_EQ(dictionary.GetEntryCount(), 1u);
}

TEST_F(EnvSharedTest, AnOwnTransactionIsAbortedUnlessCommitted) {
  // Opened before the writes and used for each read below, so the test relies on this reader
  // seeing what other transactions commit later.
  const JuxLib::CJuxTransaction reader(JuxLib::CJuxTransaction::kCreateNew);
  // Copied into a std::string because GetChars points into a value that is gone at the end of the
  // statement.
  const auto title = [&] {
    return std::string(JuxLib::CJuxString::GetChars(
        Object(Documents::kLetterObject).GetAttributeValue(reader, Object(Documents::kNote))));
  };
  const std::string before = title();
  {
    // The inner scope matters: its end runs the destructor, which must abort the write before
    // title() is read again.
    EnvShared::OwnTransaction own;
    ASSERT_EQ(Object(Documents::kLetterObject)
                  .SetAttributeValue(own.Get(), Object(Documents::kNote),
                                     JuxLib::CJuxString::FromCStr("dropped")),
              S_OK);
  }
  EXPECT_EQ(title(), before);
  {
    EnvShared::OwnTransaction own;
    ASSERT_EQ(Object(Documents::kLetterObject)
                  .SetAttributeValue(own.Get(), Object(Documents::kNote),
                                     JuxLib::CJuxString::FromCStr("kept")),
              S_OK);
    ASSERT_EQ(own.Commit(), S_OK);
  }
  EXPECT_EQ(title(), "kept");
  // "kept" is committed, so leaving the scope no longer takes it back; the old text needs a write
  // of its own.
  EnvShared::OwnTransaction undo;
  ASSERT_EQ(Object(Documents::kLetterObject)
                .SetAttributeValue(undo.Get(), Object(Documents::kNote),
                                   JuxLib::CJuxString::FromCStr(before.c_str())),
            S_OK);
  // Without this commit the destructor would abort the restoring write as well.
  ASSERT_EQ(undo.Commit(), S_OK);
}

TEST_F(EnvSharedTest, RequestObjectsAreThoseTheUserMayRead) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const std::string letter = Object(Documents::kLetterObject).GetAddress().GetChars();
  // Of the five entries the first and last name the letter; the others are an address without an
  // object, a text that is no address and a number.
  CJuxValueArray named;
  named.Append(JuxLib::CJuxString::FromCStr(letter.c_str()));
  named.Append(JuxLib::CJuxString::FromCStr("JUX.1.500.1.99999"));
  named.Append(JuxLib::CJuxString::FromCStr("no address"));
  named.Append(JuxLib::CJuxInteger::FromInt64(7));
  named.Append(Object(Documents::kLetterObject));

  const CJuxValueArray seen = EnvShared::ReadableObjects(transaction, named);
  // An object named twice is listed twice, as duplicates are not merged.
  ASSERT_EQ(seen.GetValueCount(), 2u) << "the letter by address and as an object";
  EXPECT_TRUE(EnvShared::ReadableObject(transaction, named) == Object(Documents::kLetterObject));

  // The transaction and the list stay the same; only the login changes, which shows that access is
  // judged for the current user at the time of the call.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kBob)), S_OK);
  EXPECT_EQ(EnvShared::ReadableObjects(transaction, named).GetValueCount(), 0u)
      << "bob may not read documents";
  EXPECT_FALSE(HasValue(EnvShared::ReadableObject(transaction, named)));
}

}  // namespace
