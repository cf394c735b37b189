/*
 * Tests the strict reading of reference conditions and, in the last test, the tolerant object
 * grammar behind it. The tests are tables of texts with the expected fields or message, run
 * against the objects of PageModel. The access test adds a class of its own to the model and logs
 * a user in on a separate thread.
 */
#include "query/referencecondition.h"

#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/objectids.h"
#include "pages/testdata/pagemodel.h"
#include "query/queryobjectcondition.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::ObjectId;
using JuxLib::Testing::ObjectIdsOf;
using knav_testing::PageModel;
using knav_testing::RecordingSite;

// Loads the page model before each test and gives the tests one way to parse.
class ReferenceConditionTest : public ::testing::Test {
 protected:
  void SetUp() override { PageModel::Load(); }

  // Each call builds a new site and context, so no case sees the context of the one before; the
  // caller keeps the record to look at its fields.
  HRESULT Parse(QueryRecord& record, const std::string& text) {
    auto site = ComObject<RecordingSite>::Create();
    UICtx context(0, nullptr, site->GetUnknown());
    return ParseReferenceCondition(record, context, WytGuiBase::AnsiStr(text.c_str()));
  }
};

TEST_F(ReferenceConditionTest, OperatorsOperandsAndLists) {
  const std::string first = PageModel::Address(PageModel::kFirst);
  const std::string second = PageModel::Address(PageModel::kSecond);
  const ObjectId kFirst = PageModel::kFirst;
  const ObjectId kSecond = PageModel::kSecond;
  struct Case {
    std::string text;
    std::uint16_t operation;
    ObjectId operand;
    std::uint8_t negated;
    std::string keyword;
    std::vector<ObjectId> values;
  };
  // The table also covers blanks before "$", no blank around the operator, lower-case keywords and
  // bare addresses. In the IN case the first object is named twice and appears once among the
  // values.
  const Case cases[] = {
      {"$ = '" + first + "'", kQueryEqual, kFirst, 0, "", {}},
      {"  $<>" + second, kQueryNotEqual, kSecond, 0, "", {}},
      {"$ IS NULL", kQueryNoValue, 0, 0, "", {}},
      {"$ is not null", kQueryAnyValue, 0, 0, "", {}},
      {"$ IN ('" + first + "', '" + second + "', '" + first + "')",
       kQueryEqual,
       kFirst,
       0,
       "IN",
       {kFirst, kSecond}},
      {"$ NOT INCLUDES (" + second + ")", kQueryNotEqual, kSecond, 1, "INCLUDES", {kSecond}},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that a field the parser leaves alone cannot keep a value from
    // the previous one.
    QueryRecord record(0);
    EXPECT_EQ(Parse(record, c.text), S_OK) << c.text;
    EXPECT_EQ(record.operation, c.operation) << c.text;
    // A condition without an operand is expected to give id 0, as in the two NULL cases.
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(record.operand).GetID(), c.operand) << c.text;
    EXPECT_EQ(record.negated, c.negated) << c.text;
    EXPECT_EQ(std::string(record.text.GetChars()), c.keyword) << c.text;
    EXPECT_EQ(ObjectIdsOf(record.values), c.values) << c.text;
    EXPECT_EQ(record.status.GetResult(), S_OK) << c.text;
  }
}

TEST_F(ReferenceConditionTest, BadInputFailsWithTheSyntaxErrorSayingWhere) {
  const std::string first = PageModel::Address(PageModel::kFirst);
  struct Case {
    std::string text;
    std::string where;
  };
  // The cases stop the check at different steps. 'JUX.1.600.1.999' is a well-formed string that
  // names no object and fails at the lookup, while 5 fails earlier by its token kind. In "$ IS
  // NOT" the text is 8 bytes long, so byte 8 is its end, where NULL was still expected.
  const Case cases[] = {
      {"", "$ expected"},
      {"first = '" + first + "'", "$ expected"},
      {"$ LIKE 'x'", "=, <>, IS, IN or INCLUDES expected at byte 2"},
      {"$ = 'JUX.1.600.1.999'", "object expected at byte 4"},
      {"$ = 5", "an object expected at byte 4"},
      {"$ IS NOT", "NULL expected at byte 8"},
      {"$ IN ('" + first + "'", ", or ) expected"},
      {"$ = '" + first + "' OR $ IS NULL", "the end of the condition expected"},
  };
  for (const Case& c : cases) {
    QueryRecord record(0);
    const HRESULT hr = Parse(record, c.text);
    EXPECT_TRUE(FAILED(hr)) << c.text;
    // The status must carry the very code that was returned, on failure as on success.
    EXPECT_EQ(record.status.GetResult(), hr) << c.text;
    EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrExpressionSyntax) << c.text;
    const std::string message = JuxLib::GetKernelError().text;
    // Only a part of the message is compared, so a case can leave out the offset where it depends
    // on the length of an address.
    EXPECT_NE(message.find(c.where), std::string::npos) << c.text << ": " << message;
  }
}

// The condition comes from the client: an object the user may not read is
// refused, as the kernel refuses reading it.
TEST_F(ReferenceConditionTest, ObjectsTheUserMayNotReadAreRefused) {
  constexpr ObjectId kKeepers = JuxLib::MakeId(600, 300);
  constexpr ObjectId kSecretClass = JuxLib::MakeId(600, 301);
  constexpr ObjectId kSecret = JuxLib::MakeId(600, 302);
  // Adds a class whose read right is granted to the keepers role alone, and one object of it. The
  // user logged in below is expected to be refused that object.
  JuxLib::ModelBuilder b;
  b.SetEntry("secrets");
  b.Role(kKeepers, "keepers");
  b.Class(kSecretClass, "Secret", {JuxLib::Meta::kComponentObject});
  b.Grant(JuxLib::MakeId(600, 303), {kKeepers}, {kSecretClass}, {JuxLib::Meta::kRightRead});
  b.Object(kSecret, kSecretClass, "secret");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  struct Case {
    ObjectId object;
    HRESULT result;
  };
  // The readable object goes through the same login and text, which shows that the refusal of the
  // second comes from its rights and not from the login or the form.
  const Case cases[] = {{PageModel::kFirst, S_OK}, {kSecret, E_ACCESSDENIED}};
  for (const Case& c : cases) {
    // A thread of its own, so that the user's login ends with it.
    std::thread([&] {
      // A failed ASSERT here leaves only the lambda, so the thread still ends and is joined, and
      // the loop goes on.
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(PageModel::Object(PageModel::kUser)), S_OK);
      QueryRecord record(0);
      EXPECT_EQ(Parse(record, "$ IN ('" + PageModel::Address(c.object) + "')"), c.result);
      if (FAILED(c.result)) {
        // The error is read inside the thread that parsed, since the kernel error belongs to the
        // thread.
        EXPECT_EQ(JuxLib::GetKernelError().error, JuxLib::Meta::kErrNoReadAccess);
        // In "$ IN ('" the opening quote is at byte 6, and the offset given is that of the
        // object's token, not of the list.
        EXPECT_NE(JuxLib::GetKernelError().text.find("No read access to " +
                                                     PageModel::Address(kSecret) + " at byte 6"),
                  std::string::npos)
            << JuxLib::GetKernelError().text;
      }
    }).join();
  }
}

// A stored condition shown again: read as far as it is understood.
TEST_F(ReferenceConditionTest, ObjectConditionsReadListsAndAttributeCalls) {
  const std::string a = "'" + PageModel::Address(PageModel::kFirst) + "'";
  const std::string b = "'" + PageModel::Address(PageModel::kSecond) + "'";
  // The attribute only has to be an object that exists, so the id of a kernel error serves.
  const std::string x = "'" + PageModel::Address(JuxId_ErrEngine) + "'";
  const ObjectId kA = PageModel::kFirst;
  const ObjectId kB = PageModel::kSecond;
  const std::string recursive = ".GetAttributeRecursive(" + x + ")";
  struct Case {
    std::string text;
    QueryOperator op;
    ObjectId object;
    std::string keyword;
    ObjectId attribute;
    std::vector<ObjectId> objects;
  };
  // Even the empty text and "$ = (" are answered with S_OK here. The last case keeps the keyword
  // IN with no objects at all, a result whose first object could not be taken; the strict check
  // refuses such a text before it gets this far.
  const Case cases[] = {
      {"", kQueryEqual, 0, "", 0, {}},
      {"$ = " + a, kQueryEqual, kA, "", 0, {}},
      {"$ <> " + a, kQueryNotEqual, kA, "", 0, {}},
      {"$ = " + PageModel::Address(kB), kQueryEqual, kB, "", 0, {}},
      {"$ IS NULL", kQueryNoValue, 0, "", 0, {}},
      {"$ IS NOT NULL", kQueryAnyValue, 0, "", 0, {}},
      {"NOT $ IS NULL", kQueryAnyValue, 0, "", 0, {}},
      {"$ IN (" + a + ", " + b + ", " + a + ")", kQueryEqual, kA, "IN", 0, {kA, kB}},
      {"$ NOT IN (" + a + ", " + b + ")", kQueryNotEqual, kB, "IN", 0, {kA, kB}},
      {"$ INCLUDES (" + a + ")", kQueryEqual, kA, "INCLUDES", 0, {kA}},
      // One object with its attribute call is that object, no list.
      {"$ IN (" + a + recursive + ")", kQueryEqual, kA, "", JuxId_ErrEngine, {}},
      {"$ IN (" + a + recursive + ", " + b + ")", kQueryEqual, kB, "IN", JuxId_ErrEngine, {kA, kB}},
      {"$ INCLUDES (" + a + recursive + ")", kQueryEqual, kA, "INCLUDES", JuxId_ErrEngine, {kA}},
      // The list ends at its ")".
      {"$ IN (" + a + ") AND $ = " + b, kQueryEqual, kA, "IN", 0, {kA}},
      {"$ = (", kQueryEqual, 0, "", 0, {}},
      {"$ IN ('JUX.1.600.1.999')", kQueryEqual, 0, "IN", 0, {}},
  };
  for (const Case& c : cases) {
    auto site = ComObject<RecordingSite>::Create();
    UICtx context(0, nullptr, site->GetUnknown());
    QueryObjectCondition cond;
    EXPECT_EQ(ParseObjectCondition(cond, context, WytGuiBase::AnsiStr(c.text.c_str())), S_OK);
    EXPECT_EQ(cond.op, c.op) << c.text;
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(cond.object).GetID(), c.object) << c.text;
    EXPECT_EQ(std::string(cond.list_keyword.View()), c.keyword) << c.text;
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(cond.attribute).GetID(), c.attribute) << c.text;
    EXPECT_EQ(ObjectIdsOf(cond.objects), c.objects) << c.text;
  }
}

}  // namespace
