#include "query/querytextcondition.h"

#include "query/queryerror.h"
#include "query/querygrammar.h"
#include "query/querylexer.h"

#include <string_view>
#include <utility>

namespace {

using JuxLib::CJuxValue;

// The literal's token kind of each value kind; none for booleans.
std::int32_t LiteralSymbol(QueryValueKind kind) {
  switch (kind) {
    case QueryValueKind::kInteger:
      return QS_INTEGER;
    case QueryValueKind::kFloat:
      return QS_FLOAT;
    case QueryValueKind::kDateTime:
      return QS_DATETIME;
    case QueryValueKind::kString:
      return QS_STRING;
    case QueryValueKind::kBoolean:
      break;
  }
  return QS_ERROR;
}

CJuxValue StringValue(std::string_view text) {
  JuxLib::CJuxString value;
  value.AssignSubStr(text);
  return value;
}

// How a term that begins with "$" compares.
struct Comparison {
  bool like = false;  // LIKE, NOT LIKE or a SOUNDS form
  bool sounds = false;
  bool negated = false;
};

class TextGrammar {
 public:
  TextGrammar(QueryTextCondition& cond, const WytGuiBase::AnsiStr& text)
      : cond_(cond), lexer_(text) {}

  HRESULT Parse() {
    lexer_.NextToken();
    cond_.op = kQueryEqual;
    cond_.value1 = CJuxValue();
    cond_.value2 = CJuxValue();
    if (lexer_.GetToken() == QS_EOF) return S_OK;
    if (HRESULT result = ParseTerm(cond_.value1, cond_.op); FAILED(result)) return result;
    if (lexer_.GetToken() == QS_AND) {
      lexer_.NextToken();
      QueryOperator second = kQueryEqual;
      if (HRESULT result = ParseTerm(cond_.value2, second); FAILED(result)) return result;
      if (cond_.op == kQueryTo && second == kQueryFrom) {
        std::swap(cond_.value1, cond_.value2);
      } else if (cond_.op != kQueryFrom || second != kQueryTo) {
        return Fail("invalid range range");
      }
      cond_.op = kQueryBetween;
    }
    if (lexer_.GetToken() != QS_EOF) return Fail("end of query expected");
    if (cond_.kind == QueryValueKind::kDateTime && cond_.op == kQueryBetween &&
        JuxLib::HasValue(cond_.value1) && JuxLib::HasValue(cond_.value2) &&
        IsWholeDay(cond_.value1, cond_.value2)) {
      cond_.op = kQueryEqual;
      cond_.value2 = CJuxValue();
    }
    return S_OK;
  }

 private:
  HRESULT ParseTerm(CJuxValue& value, QueryOperator& op) {
    switch (lexer_.GetToken()) {
      case QS_NOT:
        // «NOT $»; anything else after NOT is left for the caller to refuse.
        if (lexer_.NextToken() != QS_DOLLAR) return S_OK;
        lexer_.NextToken();
        op = kQueryEqual;
        value = JuxLib::CJuxBoolean::FromBool(0);
        return S_OK;
      case QS_DOLLAR:
        lexer_.NextToken();
        lexer_.SkipAttributePath();
        return ParseDollarTerm(value, op);
      default:
        return ParseValueTerm(value, op);
    }
  }

  HRESULT ParseDollarTerm(CJuxValue& value, QueryOperator& op) {
    Comparison comparison;
    switch (lexer_.GetToken()) {
      case QS_IS:
        return ReadNullTest(lexer_, ReportTextQueryError, op);
      case QS_EOF:
        op = kQueryEqual;
        value = JuxLib::CJuxBoolean::FromBool(1);
        return S_OK;
      case QS_SOUNDS:
        comparison.sounds = true;
        if (lexer_.NextToken() == QS_NOT) {
          comparison.negated = true;
          if (lexer_.NextToken() != QS_LIKE) return Fail("LIKE expected");
        } else if (lexer_.GetToken() != QS_LIKE) {
          return Fail("NOT or LIKE expected");
        }
        comparison.like = true;
        break;
      case QS_NOT:
        if (lexer_.NextToken() != QS_LIKE) return Fail("LIKE expected");
        comparison.like = comparison.negated = true;
        break;
      case QS_LIKE:
        comparison.like = true;
        break;
      default:
        if (!ReadComparison(lexer_.GetToken(), true, op)) {
          return Fail("<=, >= , <> or = expected");
        }
        break;
    }
    lexer_.NextToken();
    if (!ReadQueryLiteral(lexer_, LiteralSymbol(cond_.kind), value)) {
      return Fail("value expected");
    }
    if (cond_.kind != QueryValueKind::kString) {
      return comparison.like ? Fail("LIKE needs string") : S_OK;
    }
    if (comparison.sounds) {
      op = comparison.negated ? kQueryNotSoundsLike : kQuerySoundsLike;
      return S_OK;
    }
    if (comparison.like) op = comparison.negated ? kQueryNotEqual : kQueryEqual;
    return FinishString(value, op);
  }

  // «v op $»: the operator read from the side of "$".
  HRESULT ParseValueTerm(CJuxValue& value, QueryOperator& op) {
    if (!ReadQueryLiteral(lexer_, LiteralSymbol(cond_.kind), value)) {
      return Fail("$ value expected");
    }
    if (!ReadComparison(lexer_.GetToken(), false, op)) return Fail("<=, >= , <> or = expected");
    if (lexer_.NextToken() != QS_DOLLAR) return Fail("$ expected");
    lexer_.NextToken();
    return cond_.kind == QueryValueKind::kString ? FinishString(value, op) : S_OK;
  }

  // Strings compare equal or not, through their patterns; they have no order.
  HRESULT FinishString(CJuxValue& value, QueryOperator& op) {
    if (op == kQueryFrom) return Fail(">= not supported for strings");
    if (op == kQueryTo) return Fail("<= not supported for strings");
    if (op == kQueryEqual || op == kQueryNotEqual) return ClassifyTextPattern(cond_, value, op);
    return S_OK;
  }

  HRESULT Fail(std::string_view message) const { return ReportTextQueryError(lexer_, message); }

  QueryTextCondition& cond_;
  QueryLexer lexer_;
};

bool IsPatternBlank(char c) { return c == ' ' || c == '\t'; }
bool IsWildcard(char c) { return c == '*' || c == '%'; }

}  // namespace

HRESULT ParseTextCondition(QueryTextCondition& cond, const WytGuiBase::AnsiStr& text) {
  return TextGrammar(cond, text).Parse();
}

HRESULT ClassifyTextPattern(QueryTextCondition& cond, CJuxValue& value, QueryOperator& op) {
  static_cast<void>(cond);  // the record's kind is the caller's; strings are classified
  const bool equal = op == kQueryEqual;
  const std::string_view text = JuxLib::CJuxString::GetWordChars(value.Scalar());
  // A leading "~" compares by sound; "!~" inverts the operator's sense.
  std::size_t mark = 0;
  while (mark < text.size() && IsPatternBlank(text[mark])) ++mark;
  const std::string_view marked = text.substr(mark);
  const bool bang = marked.starts_with("!~");
  if (bang || marked.starts_with('~')) {
    std::size_t rest = mark + (bang ? 2 : 1);
    while (rest < text.size() && IsPatternBlank(text[rest])) ++rest;
    if (rest < text.size()) {
      op = equal != bang ? kQuerySoundsLike : kQueryNotSoundsLike;
      value = StringValue(text.substr(rest));
      return S_OK;
    }
  } else {
    std::size_t lead = 0;
    while (lead < text.size() && IsWildcard(text[lead])) ++lead;
    if (lead >= 2) {
      op = kQueryFullText;
      value = StringValue(text.substr(lead));
      return S_OK;
    }
    std::size_t end = text.size();
    while (end > lead && IsWildcard(text[end - 1])) --end;
    const bool trail = end < text.size();
    if (end > lead) {
      if (lead == 0 && !trail) return S_OK;
      const std::string_view core = text.substr(lead, end - lead);
      if (lead == 1 && trail) {
        op = equal ? kQueryContains : kQueryNotContains;
      } else if (trail) {
        op = equal ? kQueryStartsWith : kQueryNotBeginsWith;
      } else {
        op = equal ? kQueryEndsWith : kQueryNotEndsWith;
      }
      value = StringValue(core);
      return S_OK;
    }
  }
  // Nothing to compare with: any value, or none.
  op = equal ? kQueryAnyValue : kQueryNoValue;
  value = CJuxValue();
  return S_OK;
}
