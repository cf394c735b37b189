// The scanner of the step language: one token at a time over the caller's
// text, in place, with a look-ahead of a few bytes.

#include "language/jse/jseescape.h"
#include "language/jse/jseparser.h"
#include "wytgui/ansichar.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Signs and dots belong to the run, so "1+2" without blanks is scanned as one number token, while
// "1 + 2" gives three tokens.
bool IsNumberChar(char c) { return IsDecimalDigit(c) || c == '+' || c == '-' || c == '.'; }

// "JUX." or "jux.": the three letters in one case.
bool StartsObjectAddress(const char* p) {
  // strncmp ends at the terminator, so a text shorter than four bytes is not read past its end.
  return (std::strncmp(p, "JUX.", 4) == 0) || (std::strncmp(p, "jux.", 4) == 0);
}

struct Keyword {
  const char* text;
  std::size_t length;
  JseSymbol symbol;
};

constexpr Keyword kKeywords[] = {
    {"null", 4, SYM_JSEKWNULL},
    {"true", 4, SYM_JSEKWTRUE},
    {"false", 5, SYM_JSEKWFALSE},
};

}  // namespace

// Digits pass too, as the same test serves for the later characters of a word. A word still can't
// begin with a digit, because ScanToken tests for numbers first.
bool JseParser::IsIdentStart(char c) {
  return WytGuiBase::AnsiChar::IsAlphaNumeric(c) || c == '_' || c == '$';
}

JseSymbol JseParser::ScanToken(const char** start) {
  // Without a text the answer is the end symbol, and `start`, token_start_ and token_count_ stay
  // as they were.
  if (!source_) return token_ = SYM_JSEEOF;
  while (IsWhiteSpace(*source_)) ++source_;
  token_start_ = source_;
  if (start) *start = source_;
  char c = *source_;
  JseSymbol symbol;
  if (c == '\0') {
    // The end is not counted in token_count_, and source_ stays on the terminator, so scanning
    // again gives the end again.
    token_ = SYM_JSEEOF;
    return token_;
  }
  if (c == '"' || c == '\'') {
    symbol = ScanString();
  } else if (IsDecimalDigit(c)) {
    // The order of these tests matters: digits and the "J" of an object address would also pass
    // IsIdentStart and be taken as words.
    symbol = ScanNumberText();
  } else if ((c == 'J' || c == 'j') && StartsObjectAddress(source_)) {
    symbol = ScanObjectAddress();
  } else if (IsIdentStart(c)) {
    symbol = ScanWord();
  } else {
    // Consumed even when ScanOperator knows no such character, so an error token moves the scan
    // forward too.
    ++source_;
    symbol = ScanOperator(c);
  }
  token_ = symbol;
  ++token_count_;
  return token_;
}

// `first` is already consumed.
JseSymbol JseParser::ScanOperator(char first) {
  // Takes the second character only if it matches. At the end of the text the look-ahead sees the
  // terminator, which matches none.
  auto pair = [this](char second, JseSymbol both, JseSymbol single) {
    if (*source_ != second) return single;
    ++source_;
    return both;
  };
  switch (first) {
    case '!':
      return pair('=', SYM_JSENOTEQUAL, SYM_JSENOT);
    case '<':
      return pair('=', SYM_JSELOWEREQUAL, SYM_JSELOWER);
    case '>':
      return pair('=', SYM_JSEGREATEREQUAL, SYM_JSEGREATER);
    case '=':
      return pair('=', SYM_JSEEQUAL, SYM_JSEASSIGN);
    case '&':
      return pair('&', SYM_JSEAND, SYM_JSEERROR);
    case '|':
      return pair('|', SYM_JSEOR, SYM_JSEERROR);
    case '+':
      // `pair` tries a single second character, so "+=" is tested ahead of "++"; the same goes for
      // "-" below.
      if (*source_ == '=') return pair('=', SYM_JSEASSIGNPLUS, SYM_JSEPLUS);
      return pair('+', SYM_JSEPLUSPLUS, SYM_JSEPLUS);
    case '-':
      if (*source_ == '=') return pair('=', SYM_JSEASSIGNMINUS, SYM_JSEMINUS);
      return pair('-', SYM_JSEMINUSMINUS, SYM_JSEMINUS);
    case '%':
      return SYM_JSEPERCENT;
    case '(':
      return SYM_JSELPAR;
    case ')':
      return SYM_JSERPAR;
    case '*':
      return SYM_JSEMUL;
    case ',':
      return SYM_JSECOMMA;
    case '.':
      return SYM_JSEDOT;
    case '/':
      return SYM_JSEDIV;
    case ':':
      return SYM_JSECOLON;
    case ';':
      return SYM_JSESEMICOLON;
    case '?':
      return SYM_JSEQUESTION;
    case '[':
      return SYM_JSELBRACK;
    case ']':
      return SYM_JSERBRACK;
    default:
      return SYM_JSEERROR;
  }
}

// Keywords, then the longest run of identifier characters.
JseSymbol JseParser::ScanWord() {
  for (const Keyword& keyword : kKeywords) {
    // The character after the keyword must not continue a word: "null)" gives the keyword,
    // "nullable" falls through to the identifier run. A keyword leaves token_text_ as the token
    // before it set it.
    if (std::strncmp(source_, keyword.text, keyword.length) == 0 &&
        !IsIdentStart(source_[keyword.length])) {
      source_ += keyword.length;
      return keyword.symbol;
    }
  }
  const char* begin = source_;
  while (IsIdentStart(*source_)) ++source_;
  token_text_.Copy({begin, static_cast<std::size_t>(source_ - begin)});
  // In literal mode a bare word counts as a string, as if it were quoted.
  return literal_mode_ ? SYM_JSESTRING : SYM_JSEIDENT;
}

// Digits, signs and dots; converted only when a rule needs the value.
JseSymbol JseParser::ScanNumberText() {
  const char* begin = source_;
  while (IsNumberChar(*source_)) ++source_;
  token_text_.Copy({begin, static_cast<std::size_t>(source_ - begin)});
  return SYM_JSENUMBER;
}

JseSymbol JseParser::ScanString() {
  // The opening quote decides which one closes, so the other kind is plain text inside.
  const char quote = *source_++;
  token_text_.Copy({});
  for (;;) {
    const char* run = source_;
    while (*source_ != '\0' && *source_ != quote && *source_ != '\\') ++source_;
    token_text_.AppendSlice(run, static_cast<std::size_t>(source_ - run));
    if (*source_ == quote) {
      ++source_;
      return SYM_JSESTRING;
    }
    if (*source_ == '\0') {
      ParseError("unterminated string");
      return SYM_JSEERROR;
    }
    // A backslash.
    char next = *++source_;
    // Tested before stepping on, so that a backslash as the last byte can't carry source_ past the
    // terminator.
    if (next == '\0') {
      ParseError("unterminated string escape sequence");
      return SYM_JSEERROR;
    }
    ++source_;
    // Zero means no known escape: the backslash and the character after it both stay in the text.
    if (char escaped = JseEscapedChar(next)) {
      token_text_.AppendChar(escaped);
    } else {
      const char kept[2] = {'\\', next};
      token_text_.AppendSlice(kept, 2);
    }
  }
}

// One or more digits, appended to the token text.
bool JseParser::ScanDigits() {
  const char* begin = source_;
  while (IsDecimalDigit(*source_)) ++source_;
  token_text_.AppendSlice(begin, static_cast<std::size_t>(source_ - begin));
  return source_ != begin;
}

// Shows what was gathered up to the failure: "JUX.1.2.x" is reported as "JUX.1.2.".
bool JseParser::ReportInvalidAddress() {
  return ParseError(fmt::format("invalid object address \"{}\"", token_text_.View()));
}

// JUX.a.b.c.d, then an optional "@Y-M-DTh:m:s" stamp or a "{...}" comment.
JseSymbol JseParser::ScanObjectAddress() {
  // Written in capitals whatever the source has, so "jux.1.2.3.4" yields the text "JUX.1.2.3.4".
  token_text_.Copy("JUX.");
  source_ += 4;
  auto separator = [this](char c) {
    if (*source_ != c) return false;
    token_text_.AppendChar(c);
    ++source_;
    return true;
  };
  bool valid = ScanDigits();
  for (int i = 0; valid && i < 3; ++i) valid = separator('.') && ScanDigits();
  if (valid && *source_ == '@') {
    token_text_.AppendChar('@');
    ++source_;
    // An "@" with no digit after it ends the address there, and the "@" stays in the token text.
    if (IsDecimalDigit(*source_)) {
      valid = ScanDigits();
      // Only the shape is checked, not the ranges of month, day or time; the first missing part
      // stops the rest.
      for (char c : {'-', '-', 'T', ':', ':'}) valid = valid && separator(c) && ScanDigits();
    }
  } else if (valid && *source_ == '{') {
    // The comment runs to the first "}" and is left out of token_text_. If none follows, source_
    // goes to the terminator, so the next token is the end.
    const char* end = std::strchr(source_, '}');
    valid = end != nullptr;
    source_ = valid ? end + 1 : source_ + std::strlen(source_);
  }
  if (!valid) {
    ReportInvalidAddress();
    return SYM_JSEERROR;
  }
  return SYM_JSEOBJECT;
}

HRESULT JseParser::ScanNumber(VARIANT* target, const WytGuiBase::AnsiStr& number_text) {
  if (!target) return E_POINTER;
  std::string failure;
  if (ConvertNumber(number_text.View(), target, failure)) return S_OK;
  ParseError(failure);
  return result_;
}

// Reports nothing itself: the caller gets the message in `failure`. `target` must be an
// initialized VARIANT, since its old value is cleared first.
bool JseParser::ConvertNumber(std::string_view text, VARIANT* target, std::string& failure) {
  VariantClear(target);
  // The dot alone chooses the type: "1" becomes a VT_I8, "1.0" a VT_R8.
  if (text.find('.') != std::string_view::npos) {
    // Whatever the process locale, "." is the decimal point.
    target->vt = VT_R8;
    // from_chars leaves the value untouched when it fails, so the zero remains then.
    target->dblVal = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, target->dblVal);
    // The whole text must be used up: "1.2.3" converts to 1.2 but stops at ".3", which is a
    // failure.
    if (error == std::errc() && stop == end) return true;
    failure = fmt::format("invalid number: stop at \"{}\"", std::string_view(stop, end - stop));
    return false;
  }
  std::int64_t value = 0;
  std::size_t stop = 0;
  int failed = WytGuiBase::Str2Hyper(text, value, true, 20, &stop);
  // Set even when the conversion fails, so `target` holds a VT_I8 either way.
  target->vt = VT_I8;
  target->llVal = value;
  if (failed == 0 && stop == text.size()) return true;
  failure = fmt::format("invalid number: {} stop at \"{}\"", text, text.substr(stop));
  return false;
}
