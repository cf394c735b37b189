#include "input/literalreader.h"

#include "juxlib/kernelerror.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::JuxTag;
using JuxLib::Testing::Documents;

class LiteralReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }

  HRESULT Read(std::string_view text, CJuxValue& value) {
    return ReadLiteral(text, transaction_, value);
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(LiteralReaderTest, Scalars) {
  CJuxValue value;
  ASSERT_EQ(Read(" 42 ", value), S_OK);
  EXPECT_EQ(value.GetTag(), JuxTag::kInteger);
  EXPECT_EQ(value.ToInteger(), 42);
  ASSERT_EQ(Read("-9223372036854775808", value), S_OK);
  EXPECT_EQ(value.ToInteger(), INT64_MIN);
  ASSERT_EQ(Read("-2.5", value), S_OK);
  EXPECT_EQ(value.GetTag(), JuxTag::kFloat);
  EXPECT_EQ(JuxLib::ReadFloat(value), -2.5);
  ASSERT_EQ(Read("true", value), S_OK);
  EXPECT_EQ(value.GetTag(), JuxTag::kBoolean);
  EXPECT_TRUE(value.ToBoolean());
  ASSERT_EQ(Read("false", value), S_OK);
  EXPECT_FALSE(value.GetBooleanOr(true));
  ASSERT_EQ(Read("null", value), S_OK);
  EXPECT_EQ(value.GetResult(), OLE_E_BLANK);
}

TEST_F(LiteralReaderTest, StringsWithTheStepLanguagesEscapes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("hello world")", "hello world"},
      {R"("a\"b\\c\n\t")", "a\"b\\c\n\t"},
      {R"('a\'b')", "a\\'b"},
      {R"("\x41\u0041")", "\\x41\\u0041"},
      {R"("")", ""},
  };
  for (const auto& [text, expected] : cases) {
    CJuxValue value;
    ASSERT_EQ(Read(text, value), S_OK) << text;
    EXPECT_EQ(JuxLib::CJuxString::GetChars(value), expected) << text;
  }
}

TEST_F(LiteralReaderTest, AnythingElseIsNoLiteral) {
  for (const char* text : {"",
                           "  ",
                           "hello world",
                           "abc",
                           "1+1",
                           "1e5",
                           "+5",
                           ".5",
                           "5.",
                           "0x10",
                           "--1",
                           "99999999999999999999",
                           "\"open",
                           "\"a\"b\"",
                           "'it''s'",
                           "\"escaped end\\\"",
                           "true()",
                           "True",
                           "NULL",
                           "nullable",
                           "juxuser.name",
                           "JUX.1.500.1.100.name",
                           "JUX.1.500.1.100[0]",
                           "JUX.1.500.1.100()",
                           "Jux.1.500.1.100",
                           "JUX.1.500.1",
                           "JUX.1.500.1.100@2024",
                           "JUX.1.500.1.100{x}",
                           "evalexpr(1)",
                           "[1]",
                           "{\"a\":1}",
                           "a=b",
                           "x; y"}) {
    CJuxValue value = JuxLib::CJuxInteger::FromInt64(7);
    EXPECT_EQ(Read(text, value), E_INVALIDARG) << text;
    EXPECT_EQ(value.ToInteger(), 7) << "left alone: " << text;
  }
}

TEST_F(LiteralReaderTest, ObjectsResolveOnlyWhenTheUserMayReadThem) {
  JuxLib::Testing::ScopedSession session;
  const std::string letter = "JUX.1.500.1.100";
  CJuxValue value;

  session.Set(Documents::kAnna);
  ASSERT_EQ(Read(letter, value), S_OK);
  EXPECT_EQ(value.GetTag(), JuxTag::kObject);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(value).GetID(), Documents::kLetterObject);
  ASSERT_EQ(Read("jux.1.500.1.100", value), S_OK) << "the step language's lower-case form";
  ASSERT_EQ(Read(letter + "@2024-06-01T00:00:00", value), S_OK) << "a version by its stamp";

  session.Set(Documents::kBob);
  EXPECT_TRUE(FAILED(Read(letter, value)));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxLib::Meta::kErrNoReadAccess);
  EXPECT_TRUE(FAILED(Read("JUX.1.500.1.99999", value))) << "no such object";
}

}  // namespace
