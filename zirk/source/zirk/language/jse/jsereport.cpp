// Error reports of the step language. The text goes to telemetry through the
// engine's error report; the caller of a parse sees only the result code.

#include "h/engineerror.h"
#include "h/varianttrace.h"
#include "juxlib/result.h"
#include "language/jse/jseparser.h"
#include "wytgui/ansichar.h"

#include <fmt/format.h>

#include <cstring>

namespace {

constexpr std::size_t kPositionLength = 20;

// At most kPositionLength bytes of `rest`, not cutting a character apart.
std::string_view PositionText(const char* rest) {
  // Reading one byte past the limit tells a rest of exactly 20 bytes, returned whole, from a
  // longer one, without measuring a long text to its end.
  if (rest == nullptr) return {};
  std::string_view text(rest, strnlen(rest, kPositionLength + 1));
  if (text.size() <= kPositionLength) return text;
  // text[end] is the first byte left out; if it continues a character, the cut moves back to where
  // that character begins. With a two-byte character at bytes 19 and 20, end goes from 20 to 19
  // and the character is left out whole.
  std::size_t end = kPositionLength;
  while (end > 0 && WytGuiBase::AnsiChar::IsContinuation(text[end])) --end;
  return text.substr(0, end);
}

std::string ErrorText(HRESULT code) { return JuxLib::CJuxResult::GetResultString(code).GetChars(); }

}  // namespace

// Returns what Fail returns, with the code that the engine's report gave. In literal or quiet mode
// no text is built and the code is E_FAIL.
bool JseParser::ReportError(std::string_view message, std::string_view kind) {
  if (literal_mode_ || quiet_) return Fail(E_FAIL);
  // Must come before the text is formatted, which reads the position from source_ and the symbol
  // from token_.
  StandAtPlace();
  std::string text =
      fmt::format("{}: {}, position >{}<, symbol \"{}\", source \"{}\"", kind, message,
                  PositionText(source_), JseSymbolName(token_), source_start_ ? source_start_ : "");
  return Fail(ReportEngineErrorText(text.c_str()));
}

bool JseParser::ParseError(std::string_view message) {
  return ReportError(message, "parser error");
}

bool JseParser::ReportConversionError(std::string_view target_type_name, const VARIANT* value,
                                      HRESULT code) {
  // The code is used twice: as words in the message, and by ReportFailure to decide whether that
  // message is reported at all. The message is built before that decision, so it costs the same
  // when it is then discarded.
  return ReportFailure(code,
                       fmt::format("cannot convert to {}, value = {}, error = {}", target_type_name,
                                   VariantToTraceText(value), ErrorText(code)),
                       "conversion error");
}

bool JseParser::ReportMoveError(const VARIANT* source, const VARIANT* destination, HRESULT code) {
  return ReportFailure(code,
                       fmt::format("cannot move {} to {}, error = {}", VariantToTraceText(source),
                                   VariantToTraceText(destination), ErrorText(code)),
                       "move error");
}

bool JseParser::ReportBinaryOperationError(std::string_view operation, const VARIANT* left,
                                           const VARIANT* right, HRESULT code) {
  return ReportFailure(
      code,
      fmt::format("at {}, v1 = {}, v2 = {} error = {}", operation, VariantToTraceText(left),
                  VariantToTraceText(right), ErrorText(code)),
      "operation error");
}

bool JseParser::ReportUnaryOperationError(std::string_view operation, const VARIANT* value,
                                          HRESULT code) {
  return ReportFailure(code,
                       fmt::format("at {}, value = {}, error = {}", operation,
                                   VariantToTraceText(value), ErrorText(code)),
                       "operation error");
}

// Silent when the kernel holds its own explanation of the code.
bool JseParser::ReportFailure(HRESULT code, std::string_view message, std::string_view kind) {
  // This test comes ahead of the mode check in ReportError, so an explained code reaches Fail
  // unchanged even in literal or quiet mode, where an unexplained one becomes E_FAIL.
  if (JuxLib::HasValue(JuxLib::CJuxResult::GetError(code))) return Fail(code);
  return ReportError(message, kind);
}
