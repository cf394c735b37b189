// The list methods and element access over the kernel: new arrays stored
// under the receiver's name, script objects changed in place.

#include "language/jse/jseparser.h"
#include "language/testing/jsefixture.h"
#include "language/testing/scriptobject.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxInterface;

struct ListCase {
  const char* before;  // statements that set up `a`
  const char* text;
  const char* value;
  const char* stored;  // `a` afterwards
};

void PrintTo(const ListCase& c, std::ostream* os) {
  PrintCaseText(std::string(c.before) + " then " + c.text, os);
}

class JseListMethodTest : public JseFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(JseListMethodTest, GivesAndStores) {
  ASSERT_NE(Run(GetParam().before), "failed");
  EXPECT_EQ(Run(GetParam().text), GetParam().value) << GetParam().text;
  EXPECT_EQ(Get("a"), GetParam().stored) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JseListMethodTest,
    ::testing::Values(
        ListCase{"a = [1, 2]", "a.Count()", "I4:2", "[I8:1, I8:2]"},
        ListCase{"a = null", "a.Count()", "I4:0", "EMPTY"},
        ListCase{"a = [1, 2]", "a.Append([3, 4])", "[I8:1, I8:2, I8:3, I8:4]",
                 "[I8:1, I8:2, I8:3, I8:4]"},
        ListCase{"a = [1, 2]", "a.Append(null)", "[I8:1, I8:2]", "[I8:1, I8:2]"},
        ListCase{"a = 'x'", "a.Append('y')", "[BSTR:x, BSTR:y]", "[BSTR:x, BSTR:y]"},
        ListCase{"a = null", "a.Append(5), a.Append(6)", "[I8:5, I8:6]", "[I8:5, I8:6]"},
        ListCase{"a = [1, 2]", "a.Insert(1, [3, 4])", "[I8:1, [I8:3, I8:4], I8:2]",
                 "[I8:1, [I8:3, I8:4], I8:2]"},
        ListCase{"a = [1, 2]", "a.Insert(-5, 0)", "[I8:0, I8:1, I8:2]", "[I8:0, I8:1, I8:2]"},
        ListCase{"a = [1, 2]", "a.Insert(99, 0)", "[I8:1, I8:2, I8:0]", "[I8:1, I8:2, I8:0]"},
        ListCase{"a = [1, 2]", "a.Insert(2, 0)", "[I8:1, I8:2, I8:0]", "[I8:1, I8:2, I8:0]"},
        ListCase{"a = [1, 2]", "a.Insert('1', 0)", "[I8:1, I8:0, I8:2]", "[I8:1, I8:0, I8:2]"},
        ListCase{"a = [7, 8, 9]", "a.Delete(0)", "I8:7", "[I8:8, I8:9]"},
        ListCase{"a = [7, 8, 9]", "a.Delete(1)", "I8:8", "[I8:7, I8:9]"},
        ListCase{"a = [7, 8, 9]", "a.Delete(2)", "I8:9", "[I8:7, I8:8]"},
        ListCase{"a = [7, 8, 9]", "a.Delete(5)", "NULL", "[I8:7, I8:8, I8:9]"},
        ListCase{"a = [7]", "a.Delete(0)", "I8:7", "[]"},
        ListCase{"a = 'x'", "a.Delete(0)", "BSTR:x", "[]"},
        ListCase{"a = null", "a.Delete(0)", "NULL", "EMPTY"},
        ListCase{"a = [7, 8]", "a.Delete(-1)", "failed", "[I8:7, I8:8]"},
        ListCase{"a = [1, 2]", "a[0]", "I8:1", "[I8:1, I8:2]"},
        ListCase{"a = [1, 2]", "a[2]", "NULL", "[I8:1, I8:2]"},
        ListCase{"a = 'text'", "a[0]", "BSTR:text", "BSTR:text"},
        ListCase{"a = [1, 2]", "a[-1]", "failed", "[I8:1, I8:2]"}));

TEST_F(JseListMethodTest, ScriptArraysAreCountedReadAndChangedInPlace) {
  Variant seven = Variant::I4(7), eight = Variant::I4(8), nine = Variant::I4(9);
  auto array = TestScriptObject::Array({&seven, &eight, &nine});
  Put("s", CJuxInterface::FromPointer(array->GetUnknown()));
  EXPECT_EQ(Run("s.Count()"), "I4:3");
  EXPECT_EQ(Run("s[2]"), "I4:9");
  EXPECT_EQ(Run("s[3]"), "NULL");
  EXPECT_EQ(Run("s.Delete(0)"), "I4:7");
  EXPECT_EQ(Describe(array->Get("length")), "UI4:2");
  EXPECT_EQ(Describe(array->Get("0")), "I4:8");
  EXPECT_EQ(Describe(array->Get("1")), "I4:9");
  EXPECT_EQ(Run("s.Count()"), "I4:2") << "the name still holds the object";
  EXPECT_EQ(Run("s.Append(10)"), "[I4:8, I4:9, I8:10]");
  EXPECT_EQ(Get("s"), "[I8:8, I8:9, I8:10]") << "a new array replaces it";
}

TEST_F(JseListMethodTest, ObjectsWithTheirOwnMethodsAnswerThemselves) {
  auto object = TestScriptObject::Create();
  object->SetMethod("Count", [](std::vector<VARIANT*>&, VARIANT* result, EXCEPINFO*) {
    *result = Variant::Text("mine").Detach();
    return S_OK;
  });
  Put("o", CJuxInterface::FromPointer(object->GetUnknown()));
  EXPECT_EQ(Run("o.Count()"), "BSTR:mine");
}

TEST_F(JseListMethodTest, ChangingMethodsNeedAPlainName) {
  auto object = TestScriptObject::Create();
  object->Set("items", Variant::I4(1));
  Put("o", CJuxInterface::FromPointer(object->GetUnknown()));
  TelemetryJournal journal;
  EXPECT_EQ(Run("o.items.Append(1)"), "failed");
  EXPECT_EQ(LastError(journal),
            "expression too complex: left side of .Append(), position ><, symbol \"SYM_JSEEOF\", "
            "source \"o.items.Append(1)\"");
  EXPECT_EQ(Run("o.items.Count()"), "I4:1") << "counting needs no name";
  EXPECT_EQ(Run("0 ? o.items.Append(1) : 2"), "I8:2") << "only an evaluation fails";
}

TEST_F(JseListMethodTest, AFailedStoreIsReported) {
  TelemetryJournal journal;
  const JuxLib::CJuxValue not_a_dictionary = JuxLib::CJuxInteger::FromInt64(7);
  JseParser parser(transaction_, not_a_dictionary, scope_, root_);
  EXPECT_EQ(Evaluate(parser, "[1].Count(), a.Append(1)"), "failed");
  EXPECT_EQ(LastError(journal),
            "parser error: cannot set parameter \"a\" (Uninitialized object), position ><, symbol "
            "\"SYM_JSEEOF\", "
            "source \"[1].Count(), a.Append(1)\"");
}

}  // namespace
