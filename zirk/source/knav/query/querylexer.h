// The token reader of search conditions: the short texts in which a search
// field keeps its condition over "$" («$ >= 5 AND $ <= 9», «$ LIKE 'abc*'»,
// «$.JUXSYSTEM@1.1:currvalue >= '12.50'»). Every grammar of the search
// fields reads its tokens from it, one token of look-ahead:
//
//   QueryLexer lexer(text);
//   for (lexer.NextToken(); lexer.GetToken() != QS_EOF; lexer.NextToken()) ...
//
// The lexer never fails: what is no token gives QS_ERROR, and the grammar
// says what it expected there (queryerror.h). It never reads past the end
// of the text or past a NUL byte, which both end it.
//
// Tokens:
//   identifier  a letter, then letters, digits and "_"; a byte of 128 and
//               above counts as a letter when it begins a well-formed UTF-8
//               character
//   keyword     one of the 28 words of QuerySymbol's table, in any case
//   string      '...' or "...": a doubled quote stands for one; a backslash
//               before a line feed, a quote or a backslash stands for that
//               character, before t, n or r for a tab, line feed or
//               carriage return, before uXXXX for that UTF-16 unit (a
//               surrogate pair joined); before anything else it is kept
//   integer     an optional sign and digits («1+2» is 1 and +2)
//   float       digits with "." or an exponent, read without locale
//   date-time   YYYY-MM[-DD[ hh[:mm[:ss]]]], unquoted
//   domain      «@n.m», the version of a reference (JUXSYSTEM@1.1)
//   address     JUX and four groups of "." and digits
//   symbols     $ ( ) * , : . = < <= > >= <>
// Blanks separate tokens; "//" and "/* */" comments are passed over. Lines
// are counted for messages.
#pragma once

#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The token codes.
enum QuerySymbol : std::int32_t {
  QS_ERROR = 0,
  QS_EOF = 1,
  QS_IDENTIFIER = 10,
  QS_STRING = 11,
  QS_INTEGER = 12,
  QS_FLOAT = 13,
  QS_DATETIME = 15,
  QS_DOMAIN = 16,
  QS_ADDRESS = 17,
  // The keywords. The grammars use AND, OR, IS, NOT, NULL, LIKE and SOUNDS;
  // the others belong to the kernel's query language and lex so that such
  // texts print readably in messages.
  QS_AND = 20,
  QS_FROM,
  QS_IN,
  QS_IS,
  QS_LIKE,
  QS_NOT,
  QS_NULL,
  QS_OR,
  QS_SELECT,
  QS_EVALUATE,
  QS_WHERE,
  QS_LOWER,
  QS_UPPER,
  QS_LOCAL,
  QS_GLOBAL,
  QS_DOMAINS,
  QS_LIMIT,
  QS_TIMEOUT,
  QS_BETWEEN,
  QS_SCOPE,
  QS_CONTAINS,
  QS_AVG,
  QS_COUNT,
  QS_MAX,
  QS_MIN,
  QS_SUM,
  QS_NOCHECK,
  QS_SOUNDS = 47,
  QS_LPAR = 50,
  QS_RPAR,
  QS_STAR,
  QS_COMMA,
  QS_COLON,
  QS_LESS,
  QS_LESSEQUAL,
  QS_GREATER,
  QS_GREATEREQUAL,
  QS_EQUAL,
  QS_NOTEQUAL,
  QS_DOT,
  QS_DOLLAR = 62,
};

// The spelling of a keyword or symbol code (20 to 61), "AND" or "<=";
// empty for every other code.
std::string_view QuerySymbolSpelling(std::int32_t symbol);

class QueryLexer {
 public:
  // No token is read yet: call NextToken before looking at GetToken.
  explicit QueryLexer(const WytGuiBase::AnsiStr& text);
  QueryLexer(const QueryLexer&) = delete;
  QueryLexer& operator=(const QueryLexer&) = delete;

  // Reads the next token and answers it. At the end every further call
  // answers QS_EOF.
  QuerySymbol NextToken();

  // With "$" read and the token after it current: passes over an attribute
  // path («.objname», «.JUXSYSTEM@1.1:objname», chains of them). A "."
  // followed by anything else ends the path with that token current.
  void SkipAttributePath();

  // The printed form of the current token, as messages show it:
  // "Identifier: " or "String: " and the quoted text, "Number: " and the
  // value (a float with the setup's fraction digits), "DateTime: " and
  // "YYYY-MM-DD hh:mm:ss", "Domain: n.m", "Address: " and the address, a
  // keyword or symbol as spelled, "-error-", "-eof-"; "-unknown-" for "$".
  std::string TokenText() const;

  QuerySymbol GetToken() const { return token_; }
  // The line on which the current token begins, from 1.
  std::int32_t GetTokenLine() const { return token_line_; }
  // Each value is that of the last token of its kind.
  const std::string& GetIdentifier() const { return identifier_; }
  const std::string& GetString() const { return string_; }
  std::int32_t GetInteger() const { return integer_; }
  double GetFloat() const { return float_; }
  // The six fields of the last date-time; all -1 before the first.
  const WytGuiBase::DateTime& GetDateTime() const { return date_time_; }
  std::int32_t GetDomainMajor() const { return domain_major_; }
  std::int32_t GetDomainMinor() const { return domain_minor_; }
  const std::string& GetAddress() const { return address_; }

 private:
  char Peek(std::size_t ahead = 0) const;
  bool AtEnd() const { return Peek() == '\0'; }
  // Steps over one character, counting the line feed it arrives on.
  void Advance();
  void SkipSpace();
  // False when the text after "/" is no comment (QS_ERROR).
  bool SkipComment();
  QuerySymbol ScanString();
  QuerySymbol ScanNumber();
  QuerySymbol ScanDateTime(std::string_view year);
  QuerySymbol ScanDomain();
  QuerySymbol ScanWord();
  // The decimal digits at the position, read and passed over; false (the
  // position kept) when there are none or they do not fit.
  bool ReadDigits(std::int32_t& value);
  bool ReadEscape(std::string& out);

  WytGuiBase::AnsiStr source_;
  std::string_view text_;
  std::size_t pos_ = 0;
  QuerySymbol token_ = QS_ERROR;
  std::int32_t line_ = 1;
  std::int32_t token_line_ = 1;
  std::string identifier_;
  std::string string_;
  std::int32_t integer_ = 0;
  double float_ = 0;
  WytGuiBase::DateTime date_time_{-1, -1, -1, -1, -1, -1};
  std::int32_t domain_major_ = -1;
  std::int32_t domain_minor_ = -1;
  std::string address_;
};
