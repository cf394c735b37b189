/*
 * Reads the pieces that search conditions have in common and tests two date-times for a whole day.
 * ReadQueryLiteral and ReadNullTest move the lexer past what they accept, while ReadComparison is
 * given only the token and leaves moving on to its caller.
 */
#include "query/querygrammar.h"

#include "wytgui/datetime.h"

bool ReadQueryLiteral(QueryLexer& lexer, std::int32_t symbol, JuxLib::CJuxValue& value) {
  const QuerySymbol token = lexer.GetToken();
  if (symbol == QS_STRING && token == QS_STRING) {
    JuxLib::CJuxString text;
    text.AssignSubStr(lexer.GetString());
    value = text;
  } else if (symbol == QS_INTEGER && token == QS_INTEGER) {
    value = JuxLib::CJuxInteger::FromInt64(lexer.GetInteger());
  } else if (symbol == QS_FLOAT && (token == QS_INTEGER || token == QS_FLOAT)) {
    // An integer token serves a float field too, so 5 is read as 5.0; a float token does not serve
    // an integer field.
    value =
        JuxLib::CJuxFloat::FromDouble(token == QS_FLOAT ? lexer.GetFloat() : lexer.GetInteger());
  } else if (symbol == QS_DATETIME && token == QS_DATETIME) {
    value = JuxLib::CJuxDateTime::FromDateTime(lexer.GetDateTime());
  } else {
    return false;
  }
  lexer.NextToken();
  return true;
}

HRESULT ReadNullTest(QueryLexer& lexer, QueryErrorReporter report, QueryOperator& op) {
  const QuerySymbol after_is = lexer.NextToken();
  // after_is keeps the token behind IS, so it still selects the operator after NOT has made the
  // lexer read a second token.
  if (after_is == QS_NOT && lexer.NextToken() != QS_NULL) return report(lexer, "NULL expected");
  if (after_is != QS_NOT && after_is != QS_NULL) return report(lexer, "NOT or NULL expected");
  op = after_is == QS_NOT ? kQueryAnyValue : kQueryNoValue;
  lexer.NextToken();
  return S_OK;
}

bool IsWholeDay(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second) {
  WytGuiBase::DateTime from;
  WytGuiBase::DateTime to;
  JuxLib::CJuxDateTime::Unpack(first, from);
  JuxLib::CJuxDateTime::Unpack(second, to);
  return from.year == to.year && from.month == to.month && from.day == to.day && from.hour == 0 &&
         from.minute == 0 && from.second == 0 && to.hour == 23 && to.minute == 59 &&
         to.second == 59;
}

bool ReadComparison(QuerySymbol token, bool dollar_first, QueryOperator& op) {
  switch (token) {
    case QS_LESSEQUAL:
      // «$ <= 20» bounds the field from above and gives To; «20 <= $» bounds it from below and
      // gives From.
      op = dollar_first ? kQueryTo : kQueryFrom;
      return true;
    case QS_GREATEREQUAL:
      op = dollar_first ? kQueryFrom : kQueryTo;
      return true;
    case QS_EQUAL:
      op = kQueryEqual;
      return true;
    case QS_NOTEQUAL:
      op = kQueryNotEqual;
      return true;
    default:
      return false;
  }
}
