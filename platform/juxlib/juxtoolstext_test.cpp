/*
 * Checks the error texts and the template strings against the test documents, which the fixture
 * loads before each test. The error test goes through the thread's kernel error, so the order of
 * its calls matters; the display test runs a table of formats with either the letter object or no
 * object.
 */
#include "juxlib/juxtoolstext.h"

#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Testing::Documents;

using JuxLib::Testing::Chars;

class JuxToolsTextTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
};

TEST_F(JuxToolsTextTest, ErrorWithSubstitutionsAndItsText) {
  const HRESULT code = ErrorSub(Store::Get().MakeObject(Meta::kErrNoObject), "JUX.1.500.1.9");
  EXPECT_EQ(code, E_FAIL);
  // E_FAIL does not tell which error was set; the thread's kernel error does.
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoObject);
  EXPECT_EQ(Chars(GetErrorText(code)), "The object JUX.1.500.1.9 does not exist");
  EXPECT_FALSE(Chars(GetErrorText(E_OUTOFMEMORY)).empty());
  EXPECT_EQ(GetErrorText(S_OK).GetResult(), OLE_E_BLANK);
}

TEST_F(JuxToolsTextTest, DisplayStrings) {
  CJuxValueArray values;
  ASSERT_EQ(S_OK, values.Append(CJuxString::FromCStr("a")));
  ASSERT_EQ(S_OK, values.Append(CJuxInteger::FromInt64(5)));
  const CJuxObject letter = Store::Get().MakeObject(Documents::kLetterObject);
  struct Case {
    const char* format;
    const CJuxValue& objects;
    const char* expected;
  };
  const CJuxValue none;
  // With two values "%3" is past the end and gives nothing, hence "a and 5, .". "%Other" and the
  // last "%" are no placeholders and stay.
  for (const Case& c :
       {Case{"<%Name>", letter, "<Letter to Anna>"},
        Case{"%Address: %Reference", letter, "JUX.1.500.1.100: TEST@1.500:letter"},
        Case{"%1 and %2, %3.", none, "a and 5, ."}, Case{"%Name", none, ""},
        Case{"100%% %Other %", letter, "100% %Other %"}, Case{"%NameX", letter, "%NameX"}}) {
    EXPECT_EQ(Chars(GetDisplayString(CJuxTransaction(), c.format, values, c.objects)), c.expected)
        << c.format;
  }
}

}  // namespace
}  // namespace JuxTools
