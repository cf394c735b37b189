// Token reader of the kernel query language.
//
// Tokens:
//   identifier   a letter (or a byte of 128 and above) followed by letters,
//                digits and "_"; keywords are identifiers matched without
//                regard to case (QueryKeyword)
//   string       '...' or "..." with script escapes (\" \' \\ \n \r \t \/
//                \uXXXX ...) and a doubled quote for one quote; exactly what
//                WytGuiBase::ExtendedQuote writes reads back to its text
//   integer      optional sign and digits
//   float        digits with "." or an exponent
//   date-time    YYYY-MM[-DD[ hh[:mm[:ss]]]], unquoted
//   domain       "@n.m", the version part of a reference such as JUXSYSTEM@1.1
//   address      JUX.a.b.c.d
//   variable     "$" and a name ($objects)
//   symbols      ( ) [ ] * , : . = <> < <= > >=
// Blanks separate tokens; "//" line comments and "/* */" block comments are
// skipped. Malformed input never throws: it yields an error token whose text
// is the message.
#pragma once

#include "wytgui/datetime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace JuxLib {

enum class QueryTokenKind : std::uint8_t {
  kEof,
  kError,
  kIdentifier,
  kKeyword,
  kString,
  kInteger,
  kFloat,
  kDateTime,
  kDomain,
  kAddress,
  kVariable,
  kLeftParen,
  kRightParen,
  kLeftBracket,
  kRightBracket,
  kStar,
  kComma,
  kColon,
  kDot,
  // Comparison operators, kept together.
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
};

enum class QueryKeyword : std::uint8_t {
  kNone,
  kAnd,
  kAvg,
  kBetween,
  kCache,
  kContains,
  kCount,
  kDomains,
  kEvaluate,
  kFrom,
  kGlobal,
  kIn,
  kIncludes,
  kIs,
  kLike,
  kLimit,
  kLocal,
  kLower,
  kMax,
  kMin,
  kNocheck,
  kNot,
  kNull,
  kOr,
  kScope,
  kSelect,
  kSounds,
  kSum,
  kTimeout,
  kUpper,
  kWhere,
};

struct QueryToken {
  QueryTokenKind kind = QueryTokenKind::kEof;
  QueryKeyword keyword = QueryKeyword::kNone;
  std::size_t offset = 0;  // byte offset of the token in the text
  std::size_t length = 0;  // bytes of the token
  // Identifier, keyword or variable name as written; the address; the decoded
  // string; the message of an error token.
  std::string text;
  std::int64_t integer = 0;
  double number = 0;
  WytGuiBase::DateTime date_time;
  std::int32_t domain_major = 0;
  std::int32_t domain_minor = 0;
};

// The keyword spelled `word` in any case, or kNone.
QueryKeyword FindQueryKeyword(std::string_view word);
// The upper-case spelling of a keyword; "" for kNone.
std::string_view QueryKeywordText(QueryKeyword keyword);

// Reads one text token by token. At the end of the text every further call
// answers kEof.
class QueryLexer {
 public:
  explicit QueryLexer(std::string_view text) : text_(text) {}

  QueryToken Next();

 private:
  char Peek(std::size_t ahead = 0) const;
  bool SkipBlanksAndComments(QueryToken& error);
  QueryToken Make(QueryTokenKind kind, std::size_t start) const;
  QueryToken Fail(std::size_t start, std::string message) const;
  QueryToken Symbol(QueryTokenKind kind, std::size_t start, std::size_t length);
  QueryToken ScanString(std::size_t start);
  QueryToken ScanNumber(std::size_t start);
  QueryToken ScanDateTime(std::size_t start, std::int64_t year);
  QueryToken ScanDomain(std::size_t start);
  QueryToken ScanVariable(std::size_t start);
  QueryToken ScanWord(std::size_t start);
  std::size_t WordEnd(std::size_t from) const;
  std::size_t AddressEnd(std::size_t from) const;
  std::size_t DigitsEnd(std::size_t from) const;

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace JuxLib
