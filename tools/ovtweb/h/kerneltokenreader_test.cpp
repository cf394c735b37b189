#include "h/kerneltokenreader.h"

#include "h/juxrefs.h"
#include "juxlib/result.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

constexpr std::uint32_t kReaderFlags = 10;

struct Token {
  int kind;
  std::string text;
  bool operator==(const Token&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << KernelTokenReader::GetKindName(token.kind) << " '" << token.text << "'";
}

class KernelTokenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { JuxLib::Testing::LoadMetaModel(); }

  HRESULT Parse(std::string_view text, std::uint32_t flags = kReaderFlags) {
    return ParseKernelExpression(reader_, CJuxTransaction(), AnsiStr(text), flags);
  }

  std::vector<Token> ReadAll(std::string_view text) {
    Parse(text);
    std::vector<Token> tokens;
    while (reader_.Next()) tokens.push_back({reader_.GetKind(), std::string(reader_.TokenText())});
    return tokens;
  }

  // Whether the first token of `text` names an object.
  bool IsObjectToken(std::string_view text, bool with_components) {
    Parse(text);
    reader_.Next();
    return reader_.IsObjectToken(with_components);
  }

  KernelTokenReader reader_;
};

TEST_F(KernelTokenReaderTest, ANewReaderHasReadNothing) {
  EXPECT_EQ(reader_.GetStatus(), E_POINTER);
  EXPECT_EQ(reader_.GetTokenCount(), 0u);
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kError);
  EXPECT_EQ(reader_.GetValue().GetResult(), E_FAIL);
}

TEST_F(KernelTokenReaderTest, TokenRangesAreBytesOfTheText) {
  using K = KernelTokenReader;
  const std::vector<Token> expected = {
      {K::kConst, "'Grüße 😀'"},
      {K::kOperator, "+"},
      {K::kIdentString, "ü€x"},
      {K::kOperator, "="},
      {K::kIdentObject, "JUXSYSTEM@1.1:objname"},
      {K::kKeyword, "AND"},
      {K::kConst, "JUX.1.1.1.51"},
      {K::kLineComment, "// é"},
  };
  EXPECT_EQ(ReadAll("'Grüße 😀' + ü€x = JUXSYSTEM@1.1:objname AND JUX.1.1.1.51 // é"), expected);
}

TEST_F(KernelTokenReaderTest, ObjectAndConstantTokensCarryTheirValues) {
  Parse("JUX.1.1.1.51 42 x ''");
  ASSERT_TRUE(reader_.Next());
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(reader_.GetValue()).GetID(), JuxId_objname);
  ASSERT_TRUE(reader_.Next());
  EXPECT_EQ(reader_.GetValue().ToInteger(), 42);
  ASSERT_TRUE(reader_.Next());
  EXPECT_EQ(reader_.GetValue().GetResult(), OLE_E_BLANK) << "a word holds no value";
  ASSERT_TRUE(reader_.Next());
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kConst);
  EXPECT_EQ(reader_.GetValue().GetResult(), OLE_E_BLANK) << "the empty string";
}

TEST_F(KernelTokenReaderTest, TheEndIsAnEmptyRangeAtTheEndOfTheText) {
  Parse("a + 1");
  while (reader_.Next()) {
  }
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kEof);
  EXPECT_EQ(reader_.GetIndex(), reader_.GetTokenCount());
  EXPECT_EQ(reader_.GetStart(), 5u);
  EXPECT_EQ(reader_.GetEnd(), 5u);
  EXPECT_EQ(reader_.TokenText(), "");
  EXPECT_EQ(reader_.KindName(), "[0003/0003] JUXTT_EOF 005-005  ()");
  EXPECT_FALSE(reader_.Next()) << "the end stays the end";
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kEof);
}

TEST_F(KernelTokenReaderTest, AnEmptyTextHasNoTokens) {
  EXPECT_EQ(Parse(""), E_POINTER);
  EXPECT_FALSE(reader_.Next());
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kEof);
  EXPECT_EQ(reader_.GetStart(), 0u);
  EXPECT_EQ(reader_.GetEnd(), 0u);
}

TEST_F(KernelTokenReaderTest, ATextTheKernelCannotParseHasNoTokens) {
  EXPECT_TRUE(FAILED(Parse("(1 +", 2)));
  EXPECT_EQ(reader_.GetTokenCount(), 0u);
  EXPECT_FALSE(reader_.Next());
  EXPECT_EQ(reader_.GetKind(), KernelTokenReader::kEof);
  EXPECT_EQ(reader_.GetStart(), 4u);
}

TEST_F(KernelTokenReaderTest, KindNameDescribesTheCurrentToken) {
  Parse("x = 42");
  reader_.Next();
  EXPECT_EQ(reader_.KindName(), "[0001/0003] JUXTT_IDENTSTRING 000-001 x ()");
  reader_.Next();
  reader_.Next();
  EXPECT_EQ(reader_.KindName(), "[0003/0003] JUXTT_CONST 004-006 42 (42)");
  EXPECT_STREQ(KernelTokenReader::GetKindName(0), "JUXTT_???");
  EXPECT_STREQ(KernelTokenReader::GetKindName(10), "JUXTT_???");
}

TEST_F(KernelTokenReaderTest, TokenErrorsDescribeTheCurrentToken) {
  Parse("x = 42");
  reader_.Next();
  const HRESULT error = ReportKernelTokenError(reader_, "value expected");
  EXPECT_TRUE(FAILED(error));
  EXPECT_TRUE(JuxLib::CJuxResult::GetError(error) ==
              JuxLib::Store::Get().MakeObject(JuxId_ErrExpressionSyntax));
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(error))),
            "Syntax error in expression: value expected at [0001/0003] JUXTT_IDENTSTRING 000-001 "
            "x (), symbol x: 'token'");
}

TEST_F(KernelTokenReaderTest, CompareWordNeedsTheWholeToken) {
  Parse("limit SELECTED select");
  reader_.Next();
  EXPECT_TRUE(reader_.CompareWord("LIMIT", 5, true));
  EXPECT_FALSE(reader_.CompareWord("LIMIT", 5, false));
  reader_.Next();
  EXPECT_FALSE(reader_.CompareWord("SELECT", 6, true));
  reader_.Next();
  EXPECT_TRUE(reader_.CompareWord("SELECT", 6, true));
}

TEST_F(KernelTokenReaderTest, IsObjectTokenResolvesStringConstants) {
  struct Case {
    std::string text;
    bool with_components;
    bool is_object;
  };
  const std::vector<Case> cases = {
      {"'JUX.1.1.1.51'", false, true},
      {"'JUX.1.1.1.51'", true, true},
      {"'JUX.1.1.1.999999'", true, false},
      {"'JUX.1.1.1.51' + 1", false, true},
      {"'JUXSYSTEM@1.1'", false, false},
      {"'JUXSYSTEM@1.1'", true, true},
      {"'JUXSYSTEM@1.1:objname'", true, true},
      {"'NOSUCH@1.1'", true, false},
      {"'JUX'", true, false},
      {"'JUX.'", true, false},
      {"JUX.1.1.1.51", true, false},
      {"JUXSYSTEM@1.1:objname", true, false},
      {"42", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsObjectToken(c.text, c.with_components), c.is_object)
        << c.text << (c.with_components ? " with components" : "");
  }
}

TEST(GetTextOfStringEntry, OnlyStringConstantsHaveText) {
  const JuxLib::CJuxString text = JuxLib::CJuxString::FromCStr("abc");
  EXPECT_STREQ(GetTextOfStringEntry(KernelTokenReader::kConst, text).GetChars(), "abc");
  EXPECT_EQ(GetTextOfStringEntry(KernelTokenReader::kIdentString, text).GetResult(), OLE_E_BLANK);
  EXPECT_EQ(GetTextOfStringEntry(KernelTokenReader::kConst, JuxLib::CJuxInteger::FromInt64(1))
                .GetResult(),
            OLE_E_BLANK);
}

}  // namespace
