/*
 * Reads the text of a currency condition back into a symbol, an operator and one or two amounts.
 * Parse resets the condition, then takes term after term from the lexer; ParseTerm fills a
 * CurrencyTerm and Parse merges it into the condition. The reading methods start on the lexer's
 * current token and leave the token after what they took as current, so a syntax error within a
 * term names the token that did not fit.
 */
#include "query/querycurrencycondition.h"

#include "query/queryerror.h"
#include "query/querygrammar.h"
#include "query/querylexer.h"

#include <utility>

namespace {

using JuxLib::CJuxNumber;
using JuxLib::CJuxValue;

constexpr std::string_view kPartExpected =
    "$.JUXSYSTEM@1.1:currsymbol or $.JUXSYSTEM@1.1:currvalue expected";

struct CurrencyTerm {
  CJuxValue value;  // unset when the text ends after «part op»
  QueryOperator op = kQueryEqual;
  bool is_symbol = false;
};

class CurrencyGrammar {
 public:
  CurrencyGrammar(QueryCurrencyCondition& cond, const WytGuiBase::AnsiStr& text)
      : cond_(cond), lexer_(text) {}

  // On failure the condition keeps whatever the earlier terms stored, so its contents count only
  // with S_OK. Symbol terms may repeat and the last one wins, while amounts are limited to one
  // bound or one range.
  HRESULT Parse() {
    lexer_.NextToken();
    cond_.op = kQueryEqual;
    cond_.amount1 = {};
    cond_.amount2 = {};
    cond_.symbol = {};
    if (lexer_.GetToken() == QS_EOF) return S_OK;
    bool has_amount = false;
    for (bool first = true; first || lexer_.GetToken() == QS_AND; first = false) {
      if (!first) lexer_.NextToken();
      CurrencyTerm term;
      if (HRESULT result = ParseTerm(term); FAILED(result)) return result;
      if (term.is_symbol) {
        cond_.symbol = JuxLib::CJuxEnum::FromValue(term.value);
      } else if (!has_amount) {
        cond_.amount1 = CJuxNumber::FromValue(term.value);
        cond_.op = term.op;
        has_amount = true;
      } else {
        // A second amount closes the range.
        if ((cond_.op != kQueryFrom || term.op != kQueryTo) &&
            (cond_.op != kQueryTo || term.op != kQueryFrom)) {
          return Fail("range mismatch");
        }
        cond_.amount2 = CJuxNumber::FromValue(term.value);
        // With the upper bound first, the amounts change places: «$.currvalue <= '20' AND
        // $.currvalue >= '10'» stores 20 and then 10, and ends as 10 and 20.
        if (cond_.op == kQueryTo) std::swap(cond_.amount1, cond_.amount2);
        cond_.op = kQueryBetween;
        // The range must be the last term: a further AND stays current and fails the end test
        // below.
        break;
      }
    }
    if (lexer_.GetToken() != QS_EOF) return Fail("end of query expected");
    return S_OK;
  }

 private:
  HRESULT ParseTerm(CurrencyTerm& term) {
    const bool part_first = lexer_.GetToken() == QS_DOLLAR;
    if (part_first) {
      if (!ReadPart(term.is_symbol)) return Fail(kPartExpected);
    } else if (!ReadValue(term.value)) {
      return Fail("$ or value expected");
    }
    if (lexer_.GetToken() == QS_IS) return ReadNullTest(lexer_, ReportQueryError, term.op);
    if (!ReadComparison(lexer_.GetToken(), part_first, term.op)) {
      return Fail("<=, >= , <> or = expected");
    }
    lexer_.NextToken();
    if (!part_first) {
      if (lexer_.GetToken() != QS_DOLLAR) return Fail("$ required");
      return ReadPart(term.is_symbol) ? S_OK : Fail(kPartExpected);
    }
    if (lexer_.GetToken() == QS_DOLLAR) return Fail("value required");
    // A missing value is accepted only with the part on the left and nothing after the operator;
    // term.value then stays unset.
    if (ReadValue(term.value) || lexer_.GetToken() == QS_EOF) return S_OK;
    return Fail("value expected");
  }

  // With "$" current: «$.JUXSYSTEM@1.1:currsymbol» or «$.currsymbol», the
  // same for currvalue.
  bool ReadPart(bool& is_symbol) {
    if (lexer_.NextToken() != QS_DOT || lexer_.NextToken() != QS_IDENTIFIER) return false;
    if (lexer_.GetIdentifier() == "JUXSYSTEM") {
      if (lexer_.NextToken() != QS_DOMAIN || lexer_.GetDomainMajor() != 1 ||
          lexer_.GetDomainMinor() != 1 || lexer_.NextToken() != QS_COLON ||
          lexer_.NextToken() != QS_IDENTIFIER) {
        return false;
      }
    }
    const std::string& name = lexer_.GetIdentifier();
    if (name != "currsymbol" && name != "currvalue") return false;
    // Compared before NextToken, because reading another identifier overwrites the lexer's current
    // one.
    is_symbol = name == "currsymbol";
    lexer_.NextToken();
    return true;
  }

  // An integer is a symbol (an enumeration), a string an amount.
  bool ReadValue(CJuxValue& value) {
    if (lexer_.GetToken() == QS_INTEGER) {
      // Built as an enumeration here, since ReadQueryLiteral would turn the integer into a
      // CJuxInteger.
      value = JuxLib::CJuxEnum::FromInt64(lexer_.GetInteger());
      lexer_.NextToken();
      return true;
    }
    return ReadQueryLiteral(lexer_, QS_STRING, value);
  }

  HRESULT Fail(std::string_view message) const { return ReportQueryError(lexer_, message); }

  QueryCurrencyCondition& cond_;
  QueryLexer lexer_;
};

}  // namespace

HRESULT ParseCurrencyCondition(QueryCurrencyCondition& cond, const WytGuiBase::AnsiStr& text) {
  return CurrencyGrammar(cond, text).Parse();
}
