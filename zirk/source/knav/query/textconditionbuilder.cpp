/*
 * Writes a text condition in the query language, with `src` standing for the field. Booleans take
 * a path of their own. For the other kinds a half-open range is folded first, then a typed pattern
 * is classified into its operator, and only then is the text written, so later steps see the final
 * operator and value. These steps change the caller's condition. An empty text means that there is
 * nothing to filter by.
 */
#include "query/textconditionbuilder.h"

#include "h/droppedresult.h"
#include "wytgui/escape.h"

namespace {

// How one pattern operator is written: its keyword with the blanks around it, and where wildcards
// go around the typed text.
struct PatternForm {
  const char* keyword;
  bool leading;
  bool trailing;
  bool full_text;
};

// The pattern operators 8 to 16, in code order.
constexpr PatternForm kPatternForms[] = {
    {" LIKE ", false, true, false},              // StartsWith
    {" LIKE ", true, false, false},              // EndsWith
    {" LIKE ", true, true, false},               // Contains
    {" SOUNDS LIKE ", false, false, false},      // SoundsLike
    {" NOT LIKE ", false, true, false},          // NotBeginsWith
    {" NOT LIKE ", true, false, false},          // NotEndsWith
    {" NOT LIKE ", true, true, false},           // NotContains
    {" SOUNDS NOT LIKE ", false, false, false},  // NotSoundsLike
    {" LIKE ", false, false, true},              // FullText
};

bool IsLikeWildcard(char c) { return c == '%' || c == '*'; }

// AnyValue and NoValue are settled first because they need no value; with other operators a
// missing value gives no condition.
std::string BooleanCondition(const QueryTextCondition& cond, std::string_view src) {
  if (cond.op == kQueryAnyValue) return std::string(src) + " IS NOT NULL";
  if (cond.op == kQueryNoValue) return std::string(src) + " IS NULL";
  if (!JuxLib::HasValue(cond.value1)) return {};
  return cond.value1.Scalar().ToBoolean() ? std::string(src) : "NOT " + std::string(src);
}

// Between with one bound is the one-sided comparison of that bound.
void FoldTextHalfRange(QueryTextCondition& cond) {
  if (cond.op != kQueryBetween) return;
  if (JuxLib::HasValue(cond.value1) && JuxLib::IsNullValue(cond.value2)) {
    cond.op = kQueryFrom;
  } else if (!JuxLib::HasValue(cond.value1) && JuxLib::HasValue(cond.value2)) {
    // The bound moves to value1 because both the test for a missing value and the To case look
    // there: an unset lower bound with upper bound 5 becomes To 5, written "$ <= 5".
    cond.op = kQueryTo;
    cond.value1 = cond.value2;
  }
}

std::string TextComparison(const QueryTextCondition& cond, std::string_view src,
                           const char* keyword, const JuxLib::CJuxValue& value) {
  std::string text = std::string(src) + keyword;
  AppendTextLiteral(cond, text, value);
  return text;
}

std::string ValueCondition(const QueryTextCondition& cond, std::string_view src) {
  const std::string typed = JuxLib::CJuxString::ConvertToString(cond.value1);
  // A pattern inside the text, such as "a*c", stays Equal after classification and is compared
  // with LIKE here; "abc" is compared with "=".
  const bool pattern = ContainsPatternCharacters(typed);
  switch (cond.op) {
    case kQueryEqual:
      return TextComparison(cond, src, pattern ? " LIKE " : " = ", cond.value1);
    case kQueryNotEqual:
      return TextComparison(cond, src, pattern ? " NOT LIKE " : " <> ", cond.value1);
    case kQueryFrom:
      return TextComparison(cond, src, " >= ", cond.value1);
    case kQueryTo:
      return TextComparison(cond, src, " <= ", cond.value1);
    case kQueryBetween:
      // A range still without its upper bound after the folding gives no condition, not a
      // comparison without an operand.
      if (!JuxLib::HasValue(cond.value2)) return {};
      return TextComparison(cond, src, " >= ", cond.value1) + " AND " +
             TextComparison(cond, src, " <= ", cond.value2);
    default:
      break;
  }
  // An enumeration has no pattern: its keyword would stand without operand.
  if (cond.op < kQueryStartsWith || cond.op > kQueryFullText ||
      cond.kind != QueryValueKind::kString) {
    return {};
  }
  // The table starts at StartsWith, so NotContains, code 14, takes entry 14 - 8 = 6. The range
  // test above keeps the index inside the table, and a new operator must keep codes and entries in
  // step.
  const PatternForm& form = kPatternForms[cond.op - kQueryStartsWith];
  std::string text = std::string(src) + form.keyword;
  AppendLikePattern(cond, text, typed, form.leading, form.trailing, form.full_text);
  return text;
}

std::string TextConditionText(QueryTextCondition& cond, std::string_view src) {
  if (cond.kind == QueryValueKind::kBoolean) return BooleanCondition(cond, src);
  FoldTextHalfRange(cond);
  if (cond.kind == QueryValueKind::kString && JuxLib::HasValue(cond.value1) &&
      (cond.op == kQueryEqual || cond.op == kQueryNotEqual)) {
    // Works on copies, since the call also gets the condition itself; both results are stored back
    // together. Typed "abc*" with Equal becomes StartsWith abc and is later written as LIKE with
    // "abc%".
    JuxLib::CJuxValue value = cond.value1;
    QueryOperator op = cond.op;
    DropResult("classifying a typed pattern", ClassifyTextPattern(cond, value, op));
    cond.value1 = value;
    cond.op = op;
  }
  // Tested after the classification, which turns a typed "*" into AnyValue without a value; the
  // test for a missing value below would otherwise drop that condition.
  if (cond.op == kQueryAnyValue) return std::string(src) + " IS NOT NULL";
  if (cond.op == kQueryNoValue) return std::string(src) + " IS NULL";
  // «**» leaves a full-text search for nothing.
  if (!JuxLib::HasValue(cond.value1) ||
      (cond.kind == QueryValueKind::kString &&
       JuxLib::CJuxString::ConvertToString(cond.value1).empty())) {
    return {};
  }
  return ValueCondition(cond, src);
}

}  // namespace

// S_OK is also the answer when no condition results; the caller tells that by an empty `out`.
HRESULT BuildTextCondition(QueryTextCondition& cond, WytGuiBase::AnsiStr& out,
                           std::string_view src) {
  out = WytGuiBase::AnsiStr(TextConditionText(cond, src));
  return S_OK;
}

void AppendTextLiteral(const QueryTextCondition& cond, std::string& text,
                       const JuxLib::CJuxValue& value) {
  const std::string typed = JuxLib::CJuxString::ConvertToString(value);
  // Only strings are quoted; a number stands bare, as in "$ >= 2".
  text += cond.kind == QueryValueKind::kString ? WytGuiBase::ExtendedQuote(typed) : typed;
}

// Strips wildcards from both ends of the typed text and writes them again as "%", so that "*" and
// "%" come out alike and are not doubled. A stripped wildcard still counts: EndsWith with "abc*"
// gives "%abc%". Wildcards in the middle stay as typed.
void AppendLikePattern(const QueryTextCondition& cond, std::string& text, std::string_view typed,
                       bool leading, bool trailing, bool full_text) {
  if (cond.kind != QueryValueKind::kString) return;
  while (!typed.empty() && IsLikeWildcard(typed.front())) {
    typed.remove_prefix(1);
    leading = true;
  }
  while (!typed.empty() && IsLikeWildcard(typed.back())) {
    typed.remove_suffix(1);
    trailing = true;
  }
  // Full text takes precedence: it starts with "%%" whatever `leading` says and gets no wildcard
  // at the end, so "fox*" becomes "%%fox".
  std::string pattern = full_text ? "%%" : leading ? "%" : "";
  pattern += typed;
  if (trailing && !full_text) pattern += '%';
  text += WytGuiBase::ExtendedQuote(pattern);
}

// Covers more than IsLikeWildcard: brackets, "?" and "_" also make Equal a LIKE, though
// AppendLikePattern does not strip them.
bool ContainsPatternCharacters(std::string_view text) {
  return text.find_first_of("[]*%?_") != std::string_view::npos;
}
