/*
 * Parses the text of a search condition into an operator and up to two values.
 * ParseNumberCondition makes a NumberGrammar for one call; Parse reads a term and, after AND or
 * OR, a second one, and Join folds the two into a single condition. The lexer stays one token
 * ahead: a step judges the current token and moves on once it is taken, so Fail reports the token
 * where reading stopped. The caller's condition is filled along the way and is left partly filled
 * by a failure.
 */
#include "query/querycondition.h"

#include "query/queryerror.h"
#include "query/querygrammar.h"
#include "wytgui/datetime.h"

#include <utility>

namespace {

using JuxLib::CJuxDateTime;
using JuxLib::CJuxValue;
using WytGuiBase::DateTime;

// The date and time of `value` moved by `seconds`.
CJuxValue ShiftedDateTime(const CJuxValue& value, std::int64_t seconds) {
  DateTime fields;
  CJuxDateTime::Unpack(value, fields);
  WytGuiBase::AddSeconds(fields, seconds);
  return CJuxDateTime::FromDateTime(fields);
}

class NumberGrammar {
 public:
  NumberGrammar(QueryCondition& cond, const WytGuiBase::AnsiStr& text)
      : cond_(cond), lexer_(text) {}

  HRESULT Parse() {
    if (lexer_.NextToken() == QS_LPAR) lexer_.NextToken();
    // Clears what an earlier use left in the condition; an empty text ends with just these
    // settings.
    cond_.op = kQueryEqual;
    cond_.value1 = CJuxValue();
    cond_.value2 = CJuxValue();
    if (lexer_.GetToken() != QS_EOF) {
      if (HRESULT result = ParseTerm(cond_.value1, cond_.op); FAILED(result)) return result;
      const QuerySymbol join = lexer_.GetToken();
      if (join == QS_AND || join == QS_OR) {
        lexer_.NextToken();
        QueryOperator second = kQueryEqual;
        if (HRESULT result = ParseTerm(cond_.value2, second); FAILED(result)) return result;
        if (HRESULT result = Join(join == QS_OR, second); FAILED(result)) return result;
      }
    }
    if (lexer_.GetToken() == QS_RPAR) lexer_.NextToken();
    if (lexer_.GetToken() != QS_EOF) return Fail("end of query expected");
    return S_OK;
  }

 private:
  // A lower and an upper bound joined by AND make a range, or the day when
  // they are its first and last second; OR joins only the two sides of a
  // day, which the terms' one-second shifts moved apart.
  HRESULT Join(bool by_or, QueryOperator second) {
    const bool dates = cond_.kind == QS_DATETIME && JuxLib::HasValue(cond_.value1) &&
                       JuxLib::HasValue(cond_.value2);
    if (!by_or && cond_.op == kQueryFrom && second == kQueryTo) {
      const bool day = dates && IsWholeDay(cond_.value1, cond_.value2);
      cond_.op = day ? kQueryEqual : kQueryBetween;
      if (day) cond_.value2 = CJuxValue();
      return S_OK;
    }
    if (!by_or && cond_.op == kQueryTo && second == kQueryFrom) {
      cond_.op = kQueryBetween;
      // `value1` has to be the lower bound, so "$ <= 9 AND $ >= 1" becomes 1 and 9.
      std::swap(cond_.value1, cond_.value2);
      return S_OK;
    }
    if (by_or && dates && cond_.op == kQueryTo && second == kQueryFrom) {
      // Leaving out 1 May arrives here as up to 30 April 23:59:59 or from 2 May 00:00:00. Moving
      // both back by a second gives the first and last second of 1 May.
      CJuxValue first = ShiftedDateTime(cond_.value1, 1);
      if (IsWholeDay(first, ShiftedDateTime(cond_.value2, -1))) {
        cond_.op = kQueryNotEqual;
        cond_.value1 = std::move(first);
        cond_.value2 = CJuxValue();
        return S_OK;
      }
    }
    return Fail("range mismatch");
  }

  HRESULT ParseTerm(CJuxValue& value, QueryOperator& op) {
    const bool dollar_first = lexer_.GetToken() == QS_DOLLAR;
    if (dollar_first) {
      if (lexer_.NextToken() == QS_IS) return ReadNullTest(lexer_, ReportQueryError, op);
    } else if (!ReadQueryLiteral(lexer_, cond_.kind, value)) {
      return Fail("$ or value expected");
    }
    // "<" and ">" of a date-time are "<=" and ">=" one second further in.
    QuerySymbol comparison = lexer_.GetToken();
    std::int64_t shift = 0;
    if (comparison == QS_LESS || comparison == QS_GREATER) {
      if (cond_.kind != QS_DATETIME) return Fail("<=, >=, <> or = expected");
      // The direction depends on the side of the dollar: "$ < v" and "v > $" move the value a
      // second back, "$ > v" and "v < $" a second forward.
      shift = (comparison == QS_LESS) == dollar_first ? -1 : 1;
      comparison = comparison == QS_LESS ? QS_LESSEQUAL : QS_GREATEREQUAL;
    }
    // The side matters here too: "5 <= $" is a lower bound and gives kQueryFrom.
    if (!ReadComparison(comparison, dollar_first, op)) return Fail("<=, >=, <> or = expected");
    lexer_.NextToken();
    if (dollar_first) {
      if (lexer_.GetToken() == QS_DOLLAR) return Fail("value required");
      if (!ReadQueryLiteral(lexer_, cond_.kind, value)) return Fail("$ or value expected");
    } else if (lexer_.GetToken() == QS_DOLLAR) {
      lexer_.NextToken();
    } else {
      CJuxValue second;
      return Fail(ReadQueryLiteral(lexer_, cond_.kind, second) ? "$ required"
                                                               : "$ or value expected");
    }
    if (shift != 0 && JuxLib::HasValue(value)) value = ShiftedDateTime(value, shift);
    return S_OK;
  }

  HRESULT Fail(std::string_view message) const { return ReportQueryError(lexer_, message); }

  QueryCondition& cond_;
  QueryLexer lexer_;
};

}  // namespace

HRESULT ParseNumberCondition(QueryCondition& cond, const WytGuiBase::AnsiStr& text) {
  return NumberGrammar(cond, text).Parse();
}
