// Tokens of kernel texts: expressions and the query texts that share their
// tokenizer. A token knows its kind as token readers see it, a finer lexeme
// class the expression parser works with, its place in the text in characters
// (UTF-8 code points, as readers convert them) and in bytes, and the decoded
// payload of literals.
#pragma once

#include "wytgui/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace JuxLib {

// Token kinds as token readers receive them; the codes are fixed.
enum JuxTokenType : int {
  JUXTT_EOF = 1,
  JUXTT_ERROR = 2,
  JUXTT_OPERATOR = 3,
  JUXTT_IDENTSTRING = 4,  // a word: variable, function or clause name
  JUXTT_IDENTOBJECT = 5,  // a word or reference that names a kernel object
  JUXTT_CONST = 6,        // a literal: number, date-time, string, boolean, address
  JUXTT_KEYWORD = 7,
  JUXTT_LINECOMMENT = 8,  // "//" up to the line end
  JUXTT_FULLCOMMENT = 9,  // "/*" ... "*/"
};

enum class ExprLexeme : std::uint8_t {
  kError,
  kOperator,
  kIdentifier,  // a plain word; may still turn out to name an object
  kReference,   // "COMPONENT@1.1:name" or a component "COMPONENT@1.1001"
  kAddress,     // "JUX.1.1.1.84", written without quotes
  kInteger,
  kFloat,
  kDateTime,
  kString,
  kTrue,
  kFalse,
  kKeyword,
  kLineComment,
  kFullComment,
};

struct ExprToken {
  JuxTokenType type = JUXTT_ERROR;
  ExprLexeme lexeme = ExprLexeme::kError;
  std::uint32_t start = 0;  // characters, end exclusive
  std::uint32_t end = 0;
  std::uint32_t byte_start = 0;  // bytes, end exclusive
  std::uint32_t byte_end = 0;
  // String literals: the decoded text. Words, references and addresses:
  // their source text. Error tokens: what is wrong.
  std::string text;
  std::int64_t integer = 0;
  double number = 0;
  WytGuiBase::DateTime date_time;

  std::string_view Source(std::string_view text_of_expression) const {
    return text_of_expression.substr(byte_start, byte_end - byte_start);
  }
};

}  // namespace JuxLib
