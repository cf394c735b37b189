/*
 * Builds a currency field's search condition in steps: a half-filled range is folded, operators
 * that look at the amount alone are answered, and otherwise the currency term and the amount term
 * are joined. Folding writes into the caller's `cond`, so after the call its operator and first
 * amount may differ from what was passed in.
 */
#include "query/currencyconditionbuilder.h"

#include "wytgui/escape.h"

namespace {

constexpr const char* kSymbolPath = "$.JUXSYSTEM@1.1:currsymbol = ";
constexpr const char* kAmountPath = "$.JUXSYSTEM@1.1:currvalue";

void FoldCurrencyHalfRange(QueryCurrencyCondition& cond) {
  if (cond.op != kQueryBetween) return;
  if (cond.amount1.IsValid() && cond.amount2.IsInvalid()) {
    cond.op = kQueryFrom;
  } else if (cond.amount1.IsInvalid() && cond.amount2.IsValid()) {
    cond.op = kQueryTo;
    // From and To read only `amount1`, so a lone upper bound has to move there: Between with
    // nothing and 20 becomes To 20 and ends as <= Q(20).
    cond.amount1 = cond.amount2;
  }
}

std::string AmountComparison(const QueryCurrencyCondition& cond, const char* keyword,
                             const JuxLib::CJuxNumber& amount) {
  std::string text = std::string(kAmountPath) + keyword;
  AppendCurrencyAmount(cond, text, amount);
  return text;
}

// The amount's term, empty when the operator has none or misses its amount.
std::string CurrencyAmountTerm(const QueryCurrencyCondition& cond) {
  // An unusable amount drops only this term; a chosen currency still makes a condition.
  const bool usable = cond.amount1.IsValid();
  switch (cond.op) {
    case kQueryEqual:
      return usable ? AmountComparison(cond, " = ", cond.amount1) : "";
    case kQueryFrom:
      return usable ? AmountComparison(cond, " >= ", cond.amount1) : "";
    case kQueryTo:
      return usable ? AmountComparison(cond, " <= ", cond.amount1) : "";
    case kQueryBetween:
      if (!usable || !cond.amount2.IsValid()) return "";
      return AmountComparison(cond, " >= ", cond.amount1) + " AND " +
             AmountComparison(cond, " <= ", cond.amount2);
    default:
      return "";
  }
}

std::string CurrencyConditionText(QueryCurrencyCondition& cond) {
  FoldCurrencyHalfRange(cond);
  // These compare the amount alone: a currency would narrow "any other".
  switch (cond.op) {
    case kQueryNotEqual:
      // Without a valid amount NotEqual falls out of the switch, and the currency term alone
      // remains.
      if (cond.amount1.IsValid()) return AmountComparison(cond, " <> ", cond.amount1);
      break;
    case kQueryAnyValue:
      return std::string(kAmountPath) + " IS NOT NULL";
    case kQueryNoValue:
      return std::string(kAmountPath) + " IS NULL";
    default:
      break;
  }
  std::string text;
  if (JuxLib::HasValue(cond.symbol)) {
    text = kSymbolPath;
    AppendCurrencySymbol(cond, text, cond.symbol);
  }
  const std::string amount = cond.op == kQueryNotEqual ? "" : CurrencyAmountTerm(cond);
  // AND is written only behind a currency term: c with From 5 gives both terms joined, From 5
  // alone starts with the amount path.
  if (!amount.empty()) text += text.empty() ? amount : " AND " + amount;
  return text;
}

}  // namespace

HRESULT BuildCurrencyCondition(QueryCurrencyCondition& cond, WytGuiBase::AnsiStr& out) {
  out = WytGuiBase::AnsiStr(CurrencyConditionText(cond));
  return S_OK;
}

void AppendCurrencySymbol(const QueryCurrencyCondition&, std::string& text,
                          const JuxLib::CJuxValue& symbol) {
  text += JuxLib::CJuxString::ConvertToString(symbol);
}

void AppendCurrencyAmount(const QueryCurrencyCondition&, std::string& text,
                          const JuxLib::CJuxNumber& amount) {
  text += WytGuiBase::ExtendedQuote(amount.GetText());
}
