/*
 * Joins a grammar's message with the line and text of the lexer's current token and passes it to
 * ReportControlError, whose HRESULT goes back to the grammar. A grammar must report before it
 * reads on, or the message names a later token.
 */
#include "query/queryerror.h"

#include "framework/controltelemetry.h"
#include "wytgui/fmtargs.h"

#include <string>

namespace {

std::string Location(const QueryLexer& lexer, std::string_view token) {
  return WytGuiBase::FmtArgs("line %u at %s", {std::int64_t{lexer.GetTokenLine()}, token});
}

HRESULT Report(const std::string& message) {
  return ReportControlError(WytGuiBase::AnsiStr(std::string_view(message)));
}

}  // namespace

HRESULT ReportQueryError(const QueryLexer& lexer, std::string_view message) {
  const std::string token = lexer.TokenText();
  return Report(
      WytGuiBase::FmtArgs("%s at %s, symbol %s", {message, Location(lexer, token), token}));
}

HRESULT ReportTextQueryError(const QueryLexer& lexer, std::string_view message) {
  const std::string token = lexer.TokenText();
  return Report(
      WytGuiBase::FmtArgs("%s at symbol %s [%s]", {message, token, Location(lexer, token)}));
}
