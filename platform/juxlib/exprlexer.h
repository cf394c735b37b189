// The tokenizer of kernel texts. Expressions and query texts share it, so
// that token readers see strings, references and comments exactly as the
// kernel reads them.
//
// Lexical rules (ASCII blanks, tabs and line ends separate tokens and are
// no tokens):
//   word        [A-Za-z_$] or any non-ASCII character, then the same or digits.
//               AND OR NOT IN INCLUDES IS NULL LIKE SOUNDS CONTAINS BETWEEN
//               LOCAL GLOBAL, in any case, are keywords; TRUE and FALSE, in
//               any case, are boolean constants; every other word (SELECT,
//               WHERE, LIMIT, BOOLEAN ...) stays a word.
//   reference   word "@" digits {"." digits} [":" word], as
//               "JUXSYSTEM@1.1:objname" or the component "OVTZIRK@1.1001".
//   address     "JUX" {"." digits}, at least one group: "JUX.1.1.1.84".
//   date-time   four digits "-" two digits, then ["-" day [" " hour [":"
//               minute [":" second]]]], each field only where its separator
//               is followed by a digit: 2023-05-01 10:00:00, 2023-05. So a
//               subtraction of such numbers needs blanks: 2023 - 05.
//   integer     digits, up to 2^63-1.
//   float       digits "." digits [exponent] | digits exponent;
//               exponent = ("e" | "E") ["+" | "-"] digits.
//   string      '"' ... '"' or "'" ... "'", read as WytGuiBase::ExtendedUnQuote
//               reads it (script escapes such as \" \\ \n \/ \u00e4, and a
//               doubled quote for one quote), so that every literal
//               ExtendedQuote writes reads back to its text.
//   operator    == != <> <= >= && || = < > + - * / % ! ( ) [ ] , .
//   comments    "//" up to the line end (not included); "/*" up to "*/".
// Whatever breaks these rules becomes one error token, whose text says what
// is wrong: an unterminated string or comment (up to the end of the text), a
// number out of range or run into a word, a character that starts no token.
#pragma once

#include "juxlib/exprtoken.h"

#include <string_view>
#include <vector>

namespace JuxLib {

class ExprLexer {
 public:
  // The tokens of `text` in order, without an end token; `length` (when
  // given) receives the text's length in characters. Texts longer than 4 GiB
  // are not split (positions are 32-bit): they give one error token.
  static std::vector<ExprToken> Scan(std::string_view text, std::uint32_t* length = nullptr);

 private:
  explicit ExprLexer(std::string_view text) : text_(text) {}

  void ScanToken();
  void ScanWord();
  void ScanNumber();
  void ScanDateTime();
  void ScanString();
  void ScanComment(bool line);
  void ScanOperator();

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const;
  void Advance(std::size_t bytes = 1);
  void AdvanceChar();
  void SkipDigits();
  // { "." digits }
  void SkipDottedDigits();
  // The number the digits from `from` up to the position write; -1 when it
  // does not fit.
  std::int32_t DigitsValue(std::size_t from) const;
  ExprToken& Emit(JuxTokenType type, ExprLexeme lexeme);
  void EmitError(std::string_view message);

  std::string_view text_;
  std::size_t pos_ = 0;            // byte position
  std::uint32_t chars_ = 0;        // character position of pos_
  std::size_t char_boundary_ = 0;  // where the next character begins
  std::size_t token_pos_ = 0;      // where the current token began
  std::uint32_t token_chars_ = 0;
  std::vector<ExprToken> tokens_;
};

}  // namespace JuxLib
