/*
 * Walks a condition text token by token with QueryLexer and builds no syntax tree. Both readers
 * stop at the end or at an error token without telling the two apart, so a broken text yields what
 * stood before the break.
 */
#include "query/contentcondition.h"

#include "query/querylexer.h"

namespace {

JuxLib::CJuxString StringOf(const QueryLexer& lexer) {
  JuxLib::CJuxString value;
  value.AssignSubStr(lexer.GetString());
  return value;
}

bool IsEnd(QuerySymbol token) { return token == QS_EOF || token == QS_ERROR; }

}  // namespace

HRESULT ScanContentCondition(const WytGuiBase::AnsiStr& text, JuxLib::CJuxValue& words,
                             bool& content_search, bool& without_dollar) {
  words = JuxLib::CJuxValue();
  content_search = false;
  without_dollar = true;
  // Set by the first literal whatever it holds, so for «'a' 'b'» `words` stays a and b is passed
  // over while the scan goes on for the two flags.
  bool has_words = false;
  QueryLexer lexer(text);
  for (QuerySymbol token = lexer.NextToken(); !IsEnd(token); token = lexer.NextToken()) {
    if (token == QS_CONTAINS || (token == QS_IDENTIFIER && lexer.GetIdentifier() == "CONTENT")) {
      content_search = true;
    } else if (token == QS_DOLLAR) {
      without_dollar = false;
    } else if (token == QS_STRING && !has_words) {
      words = StringOf(lexer);
      has_words = true;
    }
  }
  return S_OK;
}

HRESULT FirstStringLiteral(const char* text, JuxLib::CJuxValue& value) {
  QueryLexer lexer(WytGuiBase::AnsiStr(text != nullptr ? text : ""));
  for (QuerySymbol token = lexer.NextToken(); !IsEnd(token); token = lexer.NextToken()) {
    if (token == QS_STRING) {
      value = StringOf(lexer);
      break;
    }
  }
  return S_OK;
}
