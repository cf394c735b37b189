/*
 * Splits a text into tokens in one pass from left to right, without going back. Scan skips blanks,
 * ScanToken notes where the token begins and picks a scanner by the first character, and that
 * scanner moves the position past the token and then calls Emit. Emit takes the range from the
 * noted start to the current position, so a scanner has to advance fully before it emits. Text
 * that breaks the rules becomes an error token and scanning goes on behind it.
 */
#include "juxlib/exprlexer.h"

#include "wytgui/ansichar.h"
#include "wytgui/ansistr.h"
#include "wytgui/datetime.h"
#include "wytgui/escape.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace JuxLib {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWordStart(char c) {
  // Plain char may be signed, so the comparison with 0x80 needs the cast. Each byte of a
  // multi-byte character passes, which lets the byte-wise word loops take such characters whole.
  const auto b = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' || b >= 0x80;
}

bool IsWordChar(char c) { return IsWordStart(c) || IsDigit(c); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return WytGuiBase::AnsiStr::Compare(a, b, true) == 0;
}

constexpr std::array<std::string_view, 13> kKeywords = {
    "AND",  "OR",     "NOT",      "IN",      "INCLUDES", "IS",    "NULL",
    "LIKE", "SOUNDS", "CONTAINS", "BETWEEN", "LOCAL",    "GLOBAL"};

// Tried before the single characters, else "<=" would come out as "<" and "=".
constexpr std::array<std::string_view, 7> kTwoCharOperators = {
    "==", "!=", "<>", "<=", ">=", "&&", "||"};
// A lone "&" or "|" is not listed and so becomes an error token.
constexpr std::string_view kOneCharOperators = "=<>+-*/%!()[],.";

// The keyword spelled by `word` in upper case, or empty.
std::string_view FindKeyword(std::string_view word) {
  for (std::string_view keyword : kKeywords) {
    if (EqualsIgnoringCase(word, keyword)) return keyword;
  }
  // Empty can stand for "no keyword" because no entry of the table is empty.
  return {};
}

}  // namespace

std::vector<ExprToken> ExprLexer::Scan(std::string_view text, std::uint32_t* length) {
  ExprLexer lexer(text);
  // Emit narrows byte positions to 32 bits, so this check must come before any scanning. The error
  // token then has the range 0-0.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
    lexer.EmitError("text too long");
    if (length) *length = 0;
    return std::move(lexer.tokens_);
  }
  while (true) {
    while (!lexer.AtEnd() && IsBlank(lexer.Peek())) lexer.Advance();
    if (lexer.AtEnd()) break;
    // Each scanner consumes at least one byte; one that did not would keep this loop running
    // forever.
    lexer.ScanToken();
  }
  // Blanks and comments are counted too, also those after the last token.
  if (length) *length = lexer.chars_;
  return std::move(lexer.tokens_);
}

char ExprLexer::Peek(std::size_t ahead) const {
  // The NUL given past the end is no digit, word character or quote, so most lookahead needs no
  // end check. Loops that run until a closing character must test AtEnd as well.
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

// Characters are counted as AnsiStr counts them, so that readers turn the
// positions back into the exact byte offsets.
void ExprLexer::Advance(std::size_t bytes) {
  for (std::size_t i = 0; i < bytes && !AtEnd(); ++i, ++pos_) {
    // A character is counted when its first byte is passed. For a two-byte character followed by
    // "=", byte 0 raises chars_ to 1 and moves the boundary to 2, byte 1 changes nothing, and byte
    // 2 raises chars_ to 2.
    if (pos_ == char_boundary_) {
      ++chars_;
      char_boundary_ += WytGuiBase::AnsiChar::GetCharSize(text_, pos_);
    }
  }
}

void ExprLexer::AdvanceChar() { Advance(WytGuiBase::AnsiChar::GetCharSize(text_, pos_)); }

void ExprLexer::SkipDigits() {
  while (IsDigit(Peek())) Advance();
}

void ExprLexer::SkipDottedDigits() {
  // A dot without a digit behind it is left for the next token: "JUX.1.x" gives the address
  // "JUX.1", then "." and "x".
  while (Peek() == '.' && IsDigit(Peek(1))) {
    Advance();
    SkipDigits();
  }
}

// The returned reference lets the caller add the payload; it is valid only until the next token is
// appended.
ExprToken& ExprLexer::Emit(JuxTokenType type, ExprLexeme lexeme) {
  ExprToken& token = tokens_.emplace_back();
  token.type = type;
  token.lexeme = lexeme;
  token.start = token_chars_;
  token.end = chars_;
  token.byte_start = static_cast<std::uint32_t>(token_pos_);
  token.byte_end = static_cast<std::uint32_t>(pos_);
  // Strings are left without text here, since ScanString stores the decoded form itself.
  if (lexeme != ExprLexeme::kString) token.text = text_.substr(token_pos_, pos_ - token_pos_);
  return token;
}

void ExprLexer::EmitError(std::string_view message) {
  // The message replaces the source slice, while the positions still cover the offending text.
  Emit(JUXTT_ERROR, ExprLexeme::kError).text = message;
}

void ExprLexer::ScanToken() {
  token_pos_ = pos_;
  token_chars_ = chars_;
  const char c = Peek();
  if (IsWordStart(c)) {
    ScanWord();
  } else if (IsDigit(c)) {
    ScanNumber();
  } else if (c == '"' || c == '\'') {
    ScanString();
  } else if (c == '/' && (Peek(1) == '/' || Peek(1) == '*')) {
    ScanComment(Peek(1) == '/');
  } else {
    ScanOperator();
  }
}

void ExprLexer::ScanWord() {
  while (IsWordChar(Peek())) Advance();
  const std::string_view word = text_.substr(token_pos_, pos_ - token_pos_);
  // Tested before constants and keywords, so a word spelled like one of them can still begin a
  // reference.
  if (Peek() == '@' && IsDigit(Peek(1))) {
    Advance();
    SkipDigits();
    SkipDottedDigits();
    if (Peek() == ':' && IsWordStart(Peek(1))) {
      Advance();
      while (IsWordChar(Peek())) Advance();
    }
    Emit(JUXTT_IDENTOBJECT, ExprLexeme::kReference);
    return;
  }
  // Case matters here, unlike for keywords. Without a digit after the dot, "JUX" falls through and
  // becomes an ordinary word.
  if (word == "JUX" && Peek() == '.' && IsDigit(Peek(1))) {
    SkipDottedDigits();
    Emit(JUXTT_CONST, ExprLexeme::kAddress);
    return;
  }
  if (EqualsIgnoringCase(word, "TRUE") || EqualsIgnoringCase(word, "FALSE")) {
    // The word is already known to be one of the two, so its length tells them apart.
    Emit(JUXTT_CONST, word.size() == 4 ? ExprLexeme::kTrue : ExprLexeme::kFalse);
    return;
  }
  if (const std::string_view keyword = FindKeyword(word); !keyword.empty()) {
    // The text becomes the table's upper-case spelling, so readers can compare keywords exactly;
    // "and" yields "AND".
    Emit(JUXTT_KEYWORD, ExprLexeme::kKeyword).text = keyword;
    return;
  }
  Emit(JUXTT_IDENTSTRING, ExprLexeme::kIdentifier);
}

void ExprLexer::ScanNumber() {
  SkipDigits();
  // "2023-05" passes, but "2023-5" and "123-45" do not and become number, minus, number.
  if (pos_ - token_pos_ == 4 && Peek() == '-' && IsDigit(Peek(1)) && IsDigit(Peek(2))) {
    ScanDateTime();
    return;
  }
  bool is_float = false;
  if (Peek() == '.' && IsDigit(Peek(1))) {
    is_float = true;
    Advance();
    SkipDigits();
  }
  // Means something only if an exponent letter is at the position. In "1e+5" the digit is then
  // looked for two places on, in "1e5" one place on.
  const bool sign = Peek(1) == '+' || Peek(1) == '-';
  if ((Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(sign ? 2 : 1))) {
    is_float = true;
    Advance(sign ? 2 : 1);
    SkipDigits();
  }
  // Takes the whole run, so "12ab" is one error token and not a number followed by a word. An
  // exponent letter without digits, as in "7e", ends here too.
  if (IsWordChar(Peek())) {
    while (IsWordChar(Peek())) Advance();
    EmitError("malformed number");
    return;
  }
  const char* first = text_.data() + token_pos_;
  const char* last = text_.data() + pos_;
  if (is_float) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
      EmitError("number out of range");
      return;
    }
    Emit(JUXTT_CONST, ExprLexeme::kFloat).number = value;
    return;
  }
  std::int64_t value = 0;
  // Digits carry no sign here, because a minus is a token of its own; 9223372036854775808
  // therefore fails even after a minus.
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) {
    EmitError("number out of range");
    return;
  }
  Emit(JUXTT_CONST, ExprLexeme::kInteger).integer = value;
}

// After the year. Each field is read only while its separator is followed by
// a digit, so "2023-05-01 AND" ends after the day.
void ExprLexer::ScanDateTime() {
  using WytGuiBase::DateTime;
  struct Field {
    char separator;
    std::int32_t DateTime::*member;
  };
  static constexpr Field kFields[] = {
      {'-', &DateTime::month},  {'-', &DateTime::day},    {' ', &DateTime::hour},
      {':', &DateTime::minute}, {':', &DateTime::second},
  };
  // Fields that are not written keep these defaults, so "2023-05" is the first of May at 00:00:00.
  DateTime value{DigitsValue(token_pos_), 1, 1, 0, 0, 0};
  for (const Field& field : kFields) {
    // The first missing field ends the token, as later fields depend on the earlier ones. "2023-05
    // 10" is a date and the integer 10, whereas in "2023-05-01 10" the 10 is the hour.
    if (Peek() != field.separator || !IsDigit(Peek(1))) break;
    Advance();
    const std::size_t from = pos_;
    SkipDigits();
    value.*field.member = DigitsValue(from);
  }
  if (!WytGuiBase::IsValidDateTime(value) || value.hour > 23 || value.minute > 59 ||
      value.second > 59) {
    EmitError("invalid date-time");
    return;
  }
  Emit(JUXTT_CONST, ExprLexeme::kDateTime).date_time = value;
}

std::int32_t ExprLexer::DigitsValue(std::size_t from) const {
  std::int32_t number = -1;
  const char* last = text_.data() + pos_;
  const auto [ptr, ec] = std::from_chars(text_.data() + from, last, number);
  return ec == std::errc() && ptr == last ? number : -1;
}

void ExprLexer::ScanString() {
  const char quote = Peek();
  Advance();
  while (!AtEnd()) {
    if (Peek() == '\\') {
      // Skips the escaped character as well, so that \" does not close the literal. A backslash at
      // the very end runs into the unterminated case.
      Advance(2);
    } else if (Peek() != quote) {
      Advance();
    } else if (Peek(1) == quote) {
      // A doubled quote is content: in 'it''s' the quotes at offsets 3 and 4 are passed together
      // and the one at 6 closes.
      Advance(2);
    } else {
      Advance();
      Emit(JUXTT_CONST, ExprLexeme::kString).text =
          WytGuiBase::ExtendedUnQuote(text_.substr(token_pos_, pos_ - token_pos_));
      return;
    }
  }
  EmitError("unterminated string");
}

void ExprLexer::ScanComment(bool line) {
  Advance(2);
  if (line) {
    while (!AtEnd() && Peek() != '\n') Advance();
    Emit(JUXTT_LINECOMMENT, ExprLexeme::kLineComment);
    return;
  }
  while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
  // When the closing pair was found the position rests on its star, so being at the end means
  // there was none.
  if (AtEnd()) {
    EmitError("unterminated comment");
    return;
  }
  Advance(2);
  Emit(JUXTT_FULLCOMMENT, ExprLexeme::kFullComment);
}

void ExprLexer::ScanOperator() {
  const std::string_view rest = text_.substr(pos_);
  for (std::string_view op : kTwoCharOperators) {
    if (rest.starts_with(op)) {
      Advance(2);
      Emit(JUXTT_OPERATOR, ExprLexeme::kOperator);
      return;
    }
  }
  if (kOneCharOperators.find(Peek()) != std::string_view::npos) {
    Advance();
    Emit(JUXTT_OPERATOR, ExprLexeme::kOperator);
    return;
  }
  // Moves on past the character before reporting it, so the error covers it and scanning can
  // resume behind it.
  AdvanceChar();
  EmitError("unexpected character");
}

}  // namespace JuxLib
