/*
 * Splits the text of a search condition into tokens, one for each call of NextToken. NextToken
 * skips blanks and comments, chooses a scanner by the first character and keeps the kind in
 * token_; scanners for tokens with a value store it in a field of its own, such as string_ or
 * integer_. Such a field holds the last value of its kind, so it has meaning only while token_ is
 * that kind. Text that forms no token gives QS_ERROR, and the position still moves on, so repeated
 * calls reach the end.
 */
#include "query/querylexer.h"

#include "com/bstr.h"
#include "wytgui/ansichar.h"
#include "wytgui/escape.h"
#include "wytgui/numbers.h"
#include "wytgui/setup.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>
#include <utility>

namespace {

using WytGuiBase::AnsiChar::GetWellFormedSize;
using WytGuiBase::AnsiChar::IsNumeric;

struct Spelling {
  QuerySymbol symbol;
  std::string_view text;
};

// The keywords first: NextToken looks words up among them.
constexpr std::array<Spelling, 28> kKeywords = {{
    {QS_AND, "AND"},
    {QS_FROM, "FROM"},
    {QS_IN, "IN"},
    {QS_IS, "IS"},
    {QS_LIKE, "LIKE"},
    {QS_NOT, "NOT"},
    {QS_NULL, "NULL"},
    {QS_OR, "OR"},
    {QS_SELECT, "SELECT"},
    {QS_EVALUATE, "EVALUATE"},
    {QS_WHERE, "WHERE"},
    {QS_LOWER, "LOWER"},
    {QS_UPPER, "UPPER"},
    {QS_LOCAL, "LOCAL"},
    {QS_GLOBAL, "GLOBAL"},
    {QS_DOMAINS, "DOMAINS"},
    {QS_LIMIT, "LIMIT"},
    {QS_TIMEOUT, "TIMEOUT"},
    {QS_BETWEEN, "BETWEEN"},
    {QS_SCOPE, "SCOPE"},
    {QS_CONTAINS, "CONTAINS"},
    {QS_AVG, "AVG"},
    {QS_COUNT, "COUNT"},
    {QS_MAX, "MAX"},
    {QS_MIN, "MIN"},
    {QS_SUM, "SUM"},
    {QS_NOCHECK, "NOCHECK"},
    {QS_SOUNDS, "SOUNDS"},
}};

// Serves only QuerySymbolSpelling. NextToken recognises these symbols by its own switch and
// single-character table, so a new symbol needs an entry in both places.
constexpr std::array<Spelling, 12> kSymbols = {{
    {QS_LPAR, "("},
    {QS_RPAR, ")"},
    {QS_STAR, "*"},
    {QS_COMMA, ","},
    {QS_COLON, ":"},
    {QS_LESS, "<"},
    {QS_LESSEQUAL, "<="},
    {QS_GREATER, ">"},
    {QS_GREATEREQUAL, ">="},
    {QS_EQUAL, "="},
    {QS_NOTEQUAL, "<>"},
    {QS_DOT, "."},
}};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A letter of a word: an ASCII letter, or a byte of 128 and above that
// begins a well-formed character (every script's letters stay together;
// broken bytes are no word).
bool IsWordLetter(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  return IsAsciiLetter(c) ||
         (static_cast<unsigned char>(c) >= 0x80 && GetWellFormedSize(text, pos) != 0);
}

// Keywords match in any case, so «and» gives QS_AND. The buffer holds 8 characters, the length of
// EVALUATE and CONTAINS; a longer keyword needs a larger buffer and a higher limit, or it would be
// read as an identifier.
QuerySymbol FindKeyword(std::string_view word) {
  if (word.size() > 8) return QS_IDENTIFIER;
  std::array<char, 8> upper{};
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = WytGuiBase::AnsiChar::ToUpper(word[i]);
  const std::string_view key(upper.data(), word.size());
  for (const Spelling& keyword : kKeywords) {
    if (keyword.text == key) return keyword.symbol;
  }
  return QS_IDENTIFIER;
}

// "%lg" without the locale: an optional sign, then what strtod reads from
// the front of the text; an overflow is no number.
bool ReadFloat(std::string_view text, double& value) {
  // from_chars takes a leading minus but no plus, so the plus is removed first. Characters after
  // the number do not matter: for «1.5.2» the value is 1.5.
  if (text.starts_with('+')) text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{};
}

std::optional<std::uint32_t> HexUnit(std::string_view text, std::size_t pos) {
  // Fewer than four characters left is no unit, which also keeps the loop inside the text.
  if (pos + 4 > text.size()) return std::nullopt;
  std::uint32_t unit = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const char c = text[pos + k];
    const int digit = IsNumeric(c)             ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<std::uint32_t>(digit);
  }
  return unit;
}

}  // namespace

std::string_view QuerySymbolSpelling(std::int32_t symbol) {
  for (const auto& table :
       {std::span<const Spelling>(kKeywords), std::span<const Spelling>(kSymbols)}) {
    for (const Spelling& entry : table) {
      if (entry.symbol == symbol) return entry.text;
    }
  }
  // A symbol in neither table has an empty spelling, which TokenText shows as "-unknown-".
  return {};
}

// text_ is a view into source_, so source_ must be initialised first, which follows the order of
// declaration in the class, and must not change while the lexer is in use.
QueryLexer::QueryLexer(const WytGuiBase::AnsiStr& text) : source_(text), text_(source_.View()) {}

char QueryLexer::Peek(std::size_t ahead) const {
  // Reading past the end gives '\0', so the scanners can look ahead without testing the length.
  return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
}

// A stray continuation byte is a character of its own, so that it is
// read as no token instead of vanishing into the one before it.
void QueryLexer::Advance() {
  if (AtEnd()) return;
  // Only a byte of 0xC0 and above takes the continuation bytes behind it along, so a well-formed
  // character is passed in one step.
  const bool lead = static_cast<unsigned char>(text_[pos_]) >= 0xC0;
  ++pos_;
  while (lead && pos_ < text_.size() && WytGuiBase::AnsiChar::IsContinuation(text_[pos_])) ++pos_;
  if (Peek() == '\n') ++line_;
}

void QueryLexer::SkipSpace() {
  while (IsBlank(Peek())) Advance();
}

QuerySymbol QueryLexer::NextToken() {
  for (;;) {
    SkipSpace();
    // Taken before the token is scanned, so a string that spans several lines is reported at the
    // line where it begins.
    token_line_ = line_;
    const char c = Peek();
    switch (c) {
      case '\0':
        return token_ = QS_EOF;
      case '\'':
      case '"':
        return token_ = ScanString();
      case '/':
        // The continue goes back to the outer loop, so blanks and further comments after this one
        // are skipped and the token line is taken anew.
        if (SkipComment()) continue;
        return token_ = QS_ERROR;
      case '@':
        return token_ = ScanDomain();
      case '<':
        Advance();
        if (Peek() == '=' || Peek() == '>') {
          token_ = Peek() == '=' ? QS_LESSEQUAL : QS_NOTEQUAL;
          Advance();
          return token_;
        }
        return token_ = QS_LESS;
      case '>':
        Advance();
        if (Peek() != '=') return token_ = QS_GREATER;
        Advance();
        return token_ = QS_GREATEREQUAL;
      default:
        break;
    }
    static constexpr std::string_view kSingles = "$()*,.:=";
    // Parallel to kSingles: the position of a character there selects its symbol here, so both
    // must keep the same order and length.
    static constexpr std::array<QuerySymbol, 8> kSingleSymbols = {
        QS_DOLLAR, QS_LPAR, QS_RPAR, QS_STAR, QS_COMMA, QS_DOT, QS_COLON, QS_EQUAL};
    if (const std::size_t k = kSingles.find(c); k != std::string_view::npos) {
      Advance();
      return token_ = kSingleSymbols[k];
    }
    if (c == '+' || c == '-' || IsNumeric(c)) return token_ = ScanNumber();
    return token_ = ScanWord();
  }
}

bool QueryLexer::SkipComment() {
  Advance();
  if (Peek() == '/') {
    while (!AtEnd() && Peek() != '\n') Advance();
    return true;
  }
  if (Peek() != '*') return false;
  Advance();
  while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
  Advance();
  Advance();
  return true;
}

QuerySymbol QueryLexer::ScanString() {
  // The opening quote decides which quote closes the string; the other kind is plain text inside
  // it. A doubled quote stands for one, so 'it''s' gives it's.
  const char quote = Peek();
  Advance();
  std::string text;
  for (;;) {
    const char c = Peek();
    if (c == '\0') return QS_ERROR;
    if (c == quote) {
      Advance();
      if (Peek() != quote) break;
      text += quote;
      Advance();
    } else if (c == '\\') {
      Advance();
      if (!ReadEscape(text)) return QS_ERROR;
    } else {
      const std::size_t start = pos_;
      Advance();
      text.append(text_.substr(start, pos_ - start));
    }
  }
  // Stored only once the closing quote is found; a string that fails leaves the earlier value in
  // place.
  string_ = std::move(text);
  return QS_STRING;
}

// The character after a backslash, with the position on it. False at the
// end of the text.
bool QueryLexer::ReadEscape(std::string& out) {
  const char c = Peek();
  switch (c) {
    case '\0':
      return false;
    case '\n':
    case '\'':
    case '"':
    case '\\':
      out += c;
      break;
    case 't':
      out += '\t';
      break;
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 'u':
      if (const std::optional<std::uint32_t> unit = HexUnit(text_, pos_ + 1)) {
        std::u16string units(1, static_cast<char16_t>(*unit));
        std::size_t length = 5;
        if (*unit >= 0xD800 && *unit <= 0xDBFF && Peek(5) == '\\' && Peek(6) == 'u') {
          const std::optional<std::uint32_t> low = HexUnit(text_, pos_ + 7);
          if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
            units += static_cast<char16_t>(*low);
            length = 11;
          }
        }
        // A lone surrogate becomes U+FFFD.
        out += Utf16ToUtf8(units);
        for (std::size_t k = 0; k < length; ++k) Advance();
        return true;
      }
      [[fallthrough]];
    default: {
      const std::size_t start = pos_;
      Advance();
      out += '\\';
      out.append(text_.substr(start, pos_ - start));
      return true;
    }
  }
  Advance();
  return true;
}

// Takes digits only, without a sign. With no digit, or a number beyond 32 bits, it answers false
// and leaves both the position and the value as they were.
bool QueryLexer::ReadDigits(std::int32_t& value) {
  std::size_t end = pos_;
  while (end < text_.size() && IsNumeric(text_[end])) ++end;
  const char* first = text_.data() + pos_;
  if (end == pos_ || std::from_chars(first, text_.data() + end, value).ec != std::errc{}) {
    return false;
  }
  pos_ = end;
  return true;
}

QuerySymbol QueryLexer::ScanNumber() {
  const std::size_t start = pos_;
  Advance();
  bool is_float = false;
  bool after_exponent = false;
  for (;;) {
    const char c = Peek();
    const bool sign = c == '+' || c == '-';
    // A sign belongs to the number only at its start or directly after an exponent letter: «5e-3»
    // is one float, while in «5-3» the scan stops at the minus.
    if (!(IsNumeric(c) || c == '.' || c == 'e' || c == 'E' || (sign && after_exponent))) break;
    is_float = is_float || !IsNumeric(c);
    after_exponent = c == 'e' || c == 'E';
    Advance();
  }
  const std::string_view number = text_.substr(start, pos_ - start);
  if (is_float) {
    if (!ReadFloat(number, float_)) return QS_ERROR;
    return QS_FLOAT;
  }
  // Digits followed directly by a minus are a year; a number with a point or an exponent has
  // already returned as a float.
  if (Peek() == '-') return ScanDateTime(number);
  std::size_t stop = 0;
  if (WytGuiBase::Str2Long(number, integer_, &stop) != 0 || stop != number.size()) {
    return QS_ERROR;
  }
  return QS_INTEGER;
}

// On the "-" after the year. Each field must follow its separator directly;
// the first separator that is not the next one's ends the literal.
QuerySymbol QueryLexer::ScanDateTime(std::string_view year) {
  // Fields the text leaves out keep these defaults, so «2021-5» means the first of May 2021 at
  // 00:00:00.
  WytGuiBase::DateTime date_time{0, 1, 1, 0, 0, 0};
  std::size_t stop = 0;
  if (WytGuiBase::Str2Long(year, date_time.year, &stop) != 0 || stop != year.size()) {
    return QS_ERROR;
  }
  struct Field {
    char separator;
    std::int32_t WytGuiBase::DateTime::*field;
    std::int32_t low;
    std::int32_t high;
  };
  static constexpr std::array<Field, 5> kFields = {{
      {'-', &WytGuiBase::DateTime::month, 1, 12},
      {'-', &WytGuiBase::DateTime::day, 1, 31},
      {' ', &WytGuiBase::DateTime::hour, 0, 23},
      {':', &WytGuiBase::DateTime::minute, 0, 59},
      {':', &WytGuiBase::DateTime::second, 0, 59},
  }};
  for (const Field& field : kFields) {
    if (Peek() != field.separator) break;
    Advance();
    const std::size_t after_separator = pos_;
    std::int32_t value = 0;
    if (!ReadDigits(value) || value < field.low || value > field.high) {
      // The position goes back to just behind the separator, so after the error in «2021-13» the
      // next token is the integer 13.
      pos_ = after_separator;
      return QS_ERROR;
    }
    date_time.*field.field = value;
  }
  date_time_ = date_time;
  return QS_DATETIME;
}

// Reads the two numbers with ReadDigits because ScanNumber would take «1.1» as one float. Blanks
// are allowed around each part, so «@ 1 . 1» equals «@1.1».
QuerySymbol QueryLexer::ScanDomain() {
  Advance();
  SkipSpace();
  std::int32_t major = 0;
  std::int32_t minor = 0;
  bool read = ReadDigits(major);
  if (read) {
    SkipSpace();
    read = Peek() == '.';
  }
  if (read) {
    Advance();
    SkipSpace();
    read = ReadDigits(minor);
  }
  if (!read) {
    // Steps over the character that did not fit; at the end of the text this does nothing.
    Advance();
    return QS_ERROR;
  }
  SkipSpace();
  // Both numbers are stored together, and only after the whole domain has been read.
  domain_major_ = major;
  domain_minor_ = minor;
  return QS_DOMAIN;
}

QuerySymbol QueryLexer::ScanWord() {
  const std::size_t start = pos_;
  if (!IsWordLetter(text_, pos_)) {
    // The character must be passed even though it is no word; otherwise the next call would find
    // it again and never get further.
    Advance();
    return QS_ERROR;
  }
  Advance();
  while (pos_ < text_.size() &&
         (IsWordLetter(text_, pos_) || IsNumeric(text_[pos_]) || text_[pos_] == '_')) {
    Advance();
  }
  const std::string_view word = text_.substr(start, pos_ - start);
  if (word == "JUX") {
    std::size_t end = pos_;
    int groups = 0;
    // Looks ahead with end and leaves pos_ alone until four groups are found. «JUX.1.2.3.4»
    // becomes one address, while for «JUX.1.2» the word JUX is an identifier and the next token is
    // the dot.
    for (; groups < 4 && end + 1 < text_.size() && text_[end] == '.' && IsNumeric(text_[end + 1]);
         ++groups) {
      ++end;
      while (end < text_.size() && IsNumeric(text_[end])) ++end;
    }
    if (groups == 4) {
      address_.assign(text_.substr(start, end - start));
      pos_ = end;
      return QS_ADDRESS;
    }
  }
  const QuerySymbol keyword = FindKeyword(word);
  if (keyword != QS_IDENTIFIER) return keyword;
  // Keeps the spelling as written, so comparisons with an identifier depend on case, unlike the
  // keywords.
  identifier_.assign(word);
  return QS_IDENTIFIER;
}

void QueryLexer::SkipAttributePath() {
  while (token_ == QS_DOT) {
    if (NextToken() != QS_IDENTIFIER) continue;
    if (NextToken() != QS_DOMAIN) continue;
    if (NextToken() != QS_COLON) continue;
    if (NextToken() != QS_IDENTIFIER) continue;
    NextToken();
  }
}

// Describes the current token for messages. Strings and identifiers are quoted, and keywords and
// symbols appear in their table spelling, so «and» is shown as AND.
std::string QueryLexer::TokenText() const {
  switch (token_) {
    case QS_ERROR:
      return "-error-";
    case QS_EOF:
      return "-eof-";
    case QS_IDENTIFIER:
      return "Identifier: " + WytGuiBase::ExtendedQuote(identifier_);
    case QS_STRING:
      return "String: " + WytGuiBase::ExtendedQuote(string_);
    case QS_INTEGER:
      return "Number: " + WytGuiBase::Long2Str(integer_);
    case QS_FLOAT:
      return "Number: " + WytGuiBase::Double2Str(float_, WytGuiBase::Setup::GetFractions());
    case QS_DATETIME: {
      char text[64];
      std::snprintf(text, sizeof text, "DateTime: %04d-%02d-%02d %02d:%02d:%02d", date_time_.year,
                    date_time_.month, date_time_.day, date_time_.hour, date_time_.minute,
                    date_time_.second);
      return text;
    }
    case QS_DOMAIN:
      return "Domain: " + WytGuiBase::Long2Str(domain_major_) + "." +
             WytGuiBase::Long2Str(domain_minor_);
    case QS_ADDRESS:
      return "Address: " + address_;
    default: {
      const std::string_view spelling = QuerySymbolSpelling(token_);
      return spelling.empty() ? "-unknown-" : std::string(spelling);
    }
  }
}
