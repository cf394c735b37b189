/*
 * Cuts query text into tokens, one for each call of Next, starting where pos_ stands. Next skips
 * blanks and comments, picks a scanner by the first byte, and the scanner moves pos_ past what it
 * takes before it builds the token. That order matters, because Make measures the token's length
 * from pos_. Failures come back as error tokens that carry a message, and pos_ has moved forward
 * by then, so a further call goes on behind the bad text. One keyword table serves both the lookup
 * by word and the way back to the spelling.
 */
#include "juxlib/querylexer.h"

#include "wytgui/escape.h"

#include <array>
#include <charconv>
#include <utility>

namespace JuxLib {

namespace {

struct KeywordEntry {
  std::string_view text;
  QueryKeyword keyword;
};

// The array size must match the number of rows: with fewer rows the rest would be filled with
// entries of empty text, which an empty word would match. Both lookups scan from the front, so
// they do not depend on the alphabetical order.
constexpr std::array<KeywordEntry, 30> kKeywords = {{
    {"AND", QueryKeyword::kAnd},
    {"AVG", QueryKeyword::kAvg},
    {"BETWEEN", QueryKeyword::kBetween},
    {"CACHE", QueryKeyword::kCache},
    {"CONTAINS", QueryKeyword::kContains},
    {"COUNT", QueryKeyword::kCount},
    {"DOMAINS", QueryKeyword::kDomains},
    {"EVALUATE", QueryKeyword::kEvaluate},
    {"FROM", QueryKeyword::kFrom},
    {"GLOBAL", QueryKeyword::kGlobal},
    {"IN", QueryKeyword::kIn},
    {"INCLUDES", QueryKeyword::kIncludes},
    {"IS", QueryKeyword::kIs},
    {"LIKE", QueryKeyword::kLike},
    {"LIMIT", QueryKeyword::kLimit},
    {"LOCAL", QueryKeyword::kLocal},
    {"LOWER", QueryKeyword::kLower},
    {"MAX", QueryKeyword::kMax},
    {"MIN", QueryKeyword::kMin},
    {"NOCHECK", QueryKeyword::kNocheck},
    {"NOT", QueryKeyword::kNot},
    {"NULL", QueryKeyword::kNull},
    {"OR", QueryKeyword::kOr},
    {"SCOPE", QueryKeyword::kScope},
    {"SELECT", QueryKeyword::kSelect},
    {"SOUNDS", QueryKeyword::kSounds},
    {"SUM", QueryKeyword::kSum},
    {"TIMEOUT", QueryKeyword::kTimeout},
    {"UPPER", QueryKeyword::kUpper},
    {"WHERE", QueryKeyword::kWhere},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The cast is needed because char may be signed, and bytes from 0x80 up would then compare as
// negative. Treating them as letters keeps a UTF-8 name together as one word.
bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsWordStart(char c) { return IsAsciiLetter(c) || IsHighByte(c); }
// An underscore or digit may continue a word but not start one, so "a_1" is one word while "_a"
// fails at its first byte.
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c) || c == '_'; }
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Folds ASCII letters only and does not depend on the locale; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

template <typename Number>
bool ReadNumber(std::string_view digits, Number& value) {
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Succeeds only if the whole text was used and the value fits its type. Empty text fails too,
  // which ScanDomain relies on to reject a missing number.
  return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

QueryKeyword FindQueryKeyword(std::string_view word) {
  for (const auto& entry : kKeywords) {
    if (EqualsIgnoringCase(entry.text, word)) return entry.keyword;
  }
  return QueryKeyword::kNone;
}

// Gives the upper-case spelling from the table, or an empty view for a keyword without a row, such
// as kNone.
std::string_view QueryKeywordText(QueryKeyword keyword) {
  for (const auto& entry : kKeywords) {
    if (entry.keyword == keyword) return entry.text;
  }
  return {};
}

// Past the end this yields a zero byte, so callers can look ahead without a bounds check. A zero
// byte within the text looks the same, which is why Next tests pos_ for the end.
char QueryLexer::Peek(std::size_t ahead) const {
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

QueryToken QueryLexer::Make(QueryTokenKind kind, std::size_t start) const {
  QueryToken token;
  token.kind = kind;
  token.offset = start;
  token.length = pos_ - start;
  return token;
}

QueryToken QueryLexer::Fail(std::size_t start, std::string message) const {
  QueryToken token = Make(QueryTokenKind::kError, start);
  token.text = std::move(message);
  return token;
}

QueryToken QueryLexer::Symbol(QueryTokenKind kind, std::size_t start, std::size_t length) {
  pos_ = start + length;
  return Make(kind, start);
}

// On true, pos_ is at the first byte of a token or at the end of the text. The loop is needed
// because blanks and comments may alternate; a line comment stops before its newline, which the
// next round skips as a blank.
bool QueryLexer::SkipBlanksAndComments(QueryToken& error) {
  for (;;) {
    while (IsBlank(Peek())) ++pos_;
    if (Peek() != '/') return true;
    const std::size_t start = pos_;
    if (Peek(1) == '/') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    } else if (Peek(1) == '*') {
      const std::size_t close = text_.find("*/", pos_ + 2);
      if (close == std::string_view::npos) {
        pos_ = text_.size();
        error = Fail(start, "unterminated comment");
        return false;
      }
      pos_ = close + 2;
    } else {
      // No token starts with a slash, so a lone one is an error; stepping over it keeps the next
      // call from meeting it again.
      ++pos_;
      error = Fail(start, "unexpected character");
      return false;
    }
  }
}

QueryToken QueryLexer::Next() {
  QueryToken error;
  if (!SkipBlanksAndComments(error)) return error;
  const std::size_t start = pos_;
  const char c = Peek();
  if (pos_ >= text_.size()) return Make(QueryTokenKind::kEof, start);
  switch (c) {
    case '\'':
    case '"':
      return ScanString(start);
    case '(':
      return Symbol(QueryTokenKind::kLeftParen, start, 1);
    case ')':
      return Symbol(QueryTokenKind::kRightParen, start, 1);
    case '[':
      return Symbol(QueryTokenKind::kLeftBracket, start, 1);
    case ']':
      return Symbol(QueryTokenKind::kRightBracket, start, 1);
    case '*':
      return Symbol(QueryTokenKind::kStar, start, 1);
    case ',':
      return Symbol(QueryTokenKind::kComma, start, 1);
    case ':':
      return Symbol(QueryTokenKind::kColon, start, 1);
    case '.':
      return Symbol(QueryTokenKind::kDot, start, 1);
    case '=':
      return Symbol(QueryTokenKind::kEqual, start, 1);
    case '<':
      // The two-byte symbols are tried first, otherwise "<=" would split into "<" and "=". A blank
      // between the two bytes does split them.
      if (Peek(1) == '=') return Symbol(QueryTokenKind::kLessEqual, start, 2);
      if (Peek(1) == '>') return Symbol(QueryTokenKind::kNotEqual, start, 2);
      return Symbol(QueryTokenKind::kLess, start, 1);
    case '>':
      if (Peek(1) == '=') return Symbol(QueryTokenKind::kGreaterEqual, start, 2);
      return Symbol(QueryTokenKind::kGreater, start, 1);
    case '@':
      return ScanDomain(start);
    case '$':
      return ScanVariable(start);
    default:
      break;
  }
  // There are no plus or minus tokens: a sign is read as the start of a number and fails if no
  // digit follows.
  if (IsDigit(c) || c == '+' || c == '-') return ScanNumber(start);
  if (IsWordStart(c)) return ScanWord(start);
  ++pos_;
  return Fail(start, "unexpected character");
}

// Finds the closing quote first (a backslash shields the byte after it, a
// doubled quote stands for one) and then decodes the whole literal with the
// reader that matches ExtendedQuote, so the two can never disagree.
QueryToken QueryLexer::ScanString(std::size_t start) {
  const char quote = text_[start];
  std::size_t i = start + 1;
  for (;;) {
    // The test is >= because a backslash as the last byte moves i one past the end.
    if (i >= text_.size()) {
      pos_ = text_.size();
      return Fail(start, "unterminated string");
    }
    if (text_[i] == '\\') {
      i += 2;
    } else if (text_[i] == quote) {
      // In 'it''s' the pair in the middle is stepped over and the last quote ends the literal.
      // Likewise 'a''b' is one string, not two.
      if (i + 1 < text_.size() && text_[i + 1] == quote) {
        i += 2;
      } else {
        break;
      }
    } else {
      ++i;
    }
  }
  pos_ = i + 1;
  QueryToken token = Make(QueryTokenKind::kString, start);
  token.text = WytGuiBase::ExtendedUnQuote(text_.substr(start, pos_ - start));
  return token;
}

// Returns `from` itself when no digit stands there; callers use that to detect a missing number.
std::size_t QueryLexer::DigitsEnd(std::size_t from) const {
  while (from < text_.size() && IsDigit(text_[from])) ++from;
  return from;
}

QueryToken QueryLexer::ScanNumber(std::size_t start) {
  std::size_t i = start;
  if (text_[i] == '+' || text_[i] == '-') ++i;
  std::size_t end = DigitsEnd(i);
  if (end == i) {
    pos_ = i;
    return Fail(start, "digit expected");
  }
  bool is_float = false;
  // The dot belongs to the number only if a digit follows: "1.5" is a float, while "1." gives the
  // integer 1 and then a dot token.
  if (end + 1 < text_.size() && text_[end] == '.' && IsDigit(text_[end + 1])) {
    is_float = true;
    end = DigitsEnd(end + 1);
  }
  // An exponent counts only with at least one digit, so "2e5" is a float but "2e" gives the
  // integer 2 and the word "e".
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    if (DigitsEnd(exponent) > exponent) {
      is_float = true;
      end = DigitsEnd(exponent);
    }
  }
  pos_ = end;
  const std::string_view digits = text_.substr(start, end - start);
  if (is_float) {
    QueryToken token = Make(QueryTokenKind::kFloat, start);
    if (!ReadNumber(digits, token.number)) return Fail(start, "number out of range");
    return token;
  }
  QueryToken token = Make(QueryTokenKind::kInteger, start);
  if (!ReadNumber(digits, token.integer)) return Fail(start, "number out of range");
  // An integer without a sign, directly followed by "-" and a digit, is the year of a date-time.
  // "2023-05" is thus one token, while "2023 -05" is two numbers.
  if (i == start && Peek() == '-' && IsDigit(Peek(1))) return ScanDateTime(start, token.integer);
  return token;
}

// Called on the "-" after the year. Each further field is read only when its
// separator is followed by a digit, so "2023-05-01 AND" ends after the day.
QueryToken QueryLexer::ScanDateTime(std::size_t start, std::int64_t year) {
  struct Field {
    char separator;
    std::int32_t WytGuiBase::DateTime::*member;
    std::int32_t low, high;
  };
  // The rows stand in the order the fields appear in the text, each with the separator before it
  // and its inclusive range.
  static constexpr Field kFields[] = {
      {'-', &WytGuiBase::DateTime::month, 1, 12},  {'-', &WytGuiBase::DateTime::day, 1, 31},
      {' ', &WytGuiBase::DateTime::hour, 0, 23},   {':', &WytGuiBase::DateTime::minute, 0, 59},
      {':', &WytGuiBase::DateTime::second, 0, 59},
  };
  // Fields left out keep these defaults: "2023-05" becomes the first of May at 00:00:00.
  WytGuiBase::DateTime value{static_cast<std::int32_t>(year), 1, 1, 0, 0, 0};
  if (year < WytGuiBase::kMinYear || year > WytGuiBase::kMaxYear) {
    return Fail(start, "year out of range");
  }
  for (const Field& field : kFields) {
    // The first mismatch ends the token, and later fields are not tried. In "2023-05 10" the day's
    // "-" is missing, so the token ends after the month and 10 is a separate number.
    if (Peek() != field.separator || !IsDigit(Peek(1))) break;
    const std::size_t from = pos_ + 1;
    pos_ = DigitsEnd(from);
    std::int32_t number = 0;
    if (!ReadNumber(text_.substr(from, pos_ - from), number) || number < field.low ||
        number > field.high) {
      return Fail(start, "date-time field out of range");
    }
    value.*field.member = number;
  }
  QueryToken token = Make(QueryTokenKind::kDateTime, start);
  token.date_time = value;
  return token;
}

// Blanks may precede either number but not the dot: "@ 1. 2" gives 1 and 2, while "@1 .2" fails.
// The numbers take no sign, and one too large for 32 bits fails with the same message.
QueryToken QueryLexer::ScanDomain(std::size_t start) {
  auto read_part = [this](std::int32_t& part) {
    while (IsBlank(Peek())) ++pos_;
    const std::size_t from = pos_;
    pos_ = DigitsEnd(from);
    return ReadNumber(text_.substr(from, pos_ - from), part);
  };
  pos_ = start + 1;
  std::int32_t major = 0, minor = 0;
  if (!read_part(major) || Peek() != '.') return Fail(start, "domain @n.m expected");
  ++pos_;
  if (!read_part(minor)) return Fail(start, "domain @n.m expected");
  QueryToken token = Make(QueryTokenKind::kDomain, start);
  token.domain_major = major;
  token.domain_minor = minor;
  return token;
}

// The text leaves out the "$", though offset and length cover it. Keywords are not looked up here,
// so "$from" is a plain variable.
QueryToken QueryLexer::ScanVariable(std::size_t start) {
  pos_ = start + 1;
  if (!IsWordStart(Peek())) return Fail(start, "variable name expected after $");
  pos_ = WordEnd(pos_);
  QueryToken token = Make(QueryTokenKind::kVariable, start);
  token.text = std::string(text_.substr(start + 1, pos_ - start - 1));
  return token;
}

std::size_t QueryLexer::WordEnd(std::size_t from) const {
  while (from < text_.size() && IsWordPart(text_[from])) ++from;
  return from;
}

// "JUX" and four groups of "." and digits; `from` is just after "JUX".
std::size_t QueryLexer::AddressEnd(std::size_t from) const {
  // "JUX.1.2.3.4" matches up to the 4, and a further ".5" is left for the next tokens. With only
  // three groups the result is npos, and ScanWord returns JUX as an ordinary word.
  for (int group = 0; group < 4; ++group) {
    if (from >= text_.size() || text_[from] != '.') return std::string_view::npos;
    const std::size_t end = DigitsEnd(from + 1);
    if (end == from + 1) return std::string_view::npos;
    from = end;
  }
  return from;
}

QueryToken QueryLexer::ScanWord(std::size_t start) {
  pos_ = WordEnd(start);
  const std::string_view word = text_.substr(start, pos_ - start);
  // The prefix is matched with exact case, unlike keywords, and must be the whole word:
  // "jux.1.2.3.4" and "JUXA.1.2.3.4" are no addresses.
  if (word == "JUX") {
    if (const std::size_t end = AddressEnd(pos_); end != std::string_view::npos) {
      pos_ = end;
      QueryToken token = Make(QueryTokenKind::kAddress, start);
      token.text = std::string(text_.substr(start, end - start));
      return token;
    }
  }
  const QueryKeyword keyword = FindQueryKeyword(word);
  QueryToken token =
      Make(keyword == QueryKeyword::kNone ? QueryTokenKind::kIdentifier : QueryTokenKind::kKeyword,
           start);
  token.keyword = keyword;
  // Keeps the spelling as written, for keywords too, so "select" stays in lower case here while
  // the keyword field holds kSelect.
  token.text = std::string(word);
  return token;
}

}  // namespace JuxLib
