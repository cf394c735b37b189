/*
 * Turns an operator and up to two bounds into condition text. The flag `operator_posted` decides
 * how missing bounds are treated: without it a half range is folded into From or To and a
 * comparison lacking its bound gives no text; with it the operator stands and AppendNumberLiteral
 * fills the gap with a zero.
 */
#include "query/numberconditionbuilder.h"

namespace {

void FoldNumberHalfRange(QueryCondition& cond) {
  if (cond.op != kQueryBetween || cond.operator_posted) return;
  if (JuxLib::HasValue(cond.value1) && !JuxLib::HasValue(cond.value2)) {
    cond.op = kQueryFrom;
  } else if (!JuxLib::HasValue(cond.value1) && JuxLib::HasValue(cond.value2)) {
    cond.op = kQueryTo;
    // The single-bound operators read `value1`, so an upper bound of 10 alone moves there and
    // gives $ <= 10.
    cond.value1 = cond.value2;
  }
}

std::string NumberComparison(const QueryCondition& cond, const char* keyword,
                             const JuxLib::CJuxValue& value) {
  std::string text = std::string("$") + keyword;
  AppendNumberLiteral(cond, text, value);
  return text;
}

std::string NumberConditionText(QueryCondition& cond) {
  FoldNumberHalfRange(cond);
  // An operator posted over an empty field still gives a condition: Equal without a value becomes
  // $ = 0, or $ = 0.0 for a float.
  const bool has_value1 = cond.operator_posted || JuxLib::HasValue(cond.value1);
  switch (cond.op) {
    case kQueryEqual:
      return has_value1 ? NumberComparison(cond, " = ", cond.value1) : "";
    case kQueryNotEqual:
      return has_value1 ? NumberComparison(cond, " <> ", cond.value1) : "";
    case kQueryAnyValue:
      return "$ IS NOT NULL";
    case kQueryNoValue:
      return "$ IS NULL";
    case kQueryFrom:
      return has_value1 ? NumberComparison(cond, " >= ", cond.value1) : "";
    case kQueryTo:
      return has_value1 ? NumberComparison(cond, " <= ", cond.value1) : "";
    case kQueryBetween:
      if (!cond.operator_posted &&
          !(JuxLib::HasValue(cond.value1) && JuxLib::HasValue(cond.value2))) {
        return "";
      }
      return NumberComparison(cond, " >= ", cond.value1) + " AND " +
             NumberComparison(cond, " <= ", cond.value2);
    default:
      return "";
  }
}

}  // namespace

HRESULT BuildNumberCondition(QueryCondition& cond, WytGuiBase::AnsiStr& out) {
  out = WytGuiBase::AnsiStr(NumberConditionText(cond));
  return S_OK;
}

void AppendNumberLiteral(const QueryCondition& cond, std::string& text,
                         const JuxLib::CJuxValue& value) {
  if (!JuxLib::HasValue(value)) {
    text += cond.kind == QS_FLOAT ? "0.0" : "0";
    return;
  }
  text += JuxLib::CJuxString::ConvertToString(value);
}
