// The condition of a string, boolean, enumeration or link search field,
// read back from its text, and the reading of a typed pattern into the text
// operators.
//
//   «$ = 'abc'»                 Equal abc
//   «$ LIKE 'abc*'»             StartsWith abc (ClassifyTextPattern)
//   «$ NOT LIKE '*abc*'»        NotContains abc
//   «$ SOUNDS LIKE 'meier'»     SoundsLike meier, taken as written
//   «$ LIKE '%%word'»           FullText word
//   «$.JUXSYSTEM@1.1:objname LIKE 'a*'»   the path after "$" passed over
//   «$», «NOT $»                Equal true, Equal false (booleans)
//   «$ >= 2 AND $ <= 5»         Between 2 and 5 (not for strings)
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "query/queryoperator.h"
#include "wytgui/ansistr.h"

#include <cstdint>

// The kind of a field's literals.
enum class QueryValueKind : std::int32_t {
  kInteger = 0,   // integer literals (enumerations compare their numbers)
  kFloat = 1,     // integer or float literals
  kDateTime = 2,  // date-time literals
  kString = 3,    // string literals; patterns and sound comparisons
  kBoolean = 4,   // no literal: «$» and «NOT $» only
};

struct QueryTextCondition {
  QueryValueKind kind = QueryValueKind::kString;  // set by the caller
  QueryOperator op = kQueryEqual;                 // 1 to 16
  // The value, or the lower bound of a range.
  JuxLib::CJuxValue value1;
  // The upper bound of a range; unset otherwise.
  JuxLib::CJuxValue value2;
};

// Fills `cond` (its kind set) from `text`; S_OK. A text the grammar does not
// take is reported with what was expected, the token and the line
// (ReportTextQueryError of queryerror.h), and answers that report's failure.
[[nodiscard]] HRESULT ParseTextCondition(QueryTextCondition& cond, const WytGuiBase::AnsiStr& text);

// Reads the text of `value` (no string counts as the empty text) compared
// with `op`, Equal or NotEqual, as the text operator it asks for; may change
// both:
//   «~meier» SoundsLike meier; «!~meier» NotSoundsLike (a "!" inverts)
//   «abc*» StartsWith; «*abc» EndsWith; «%abc%» Contains ("*" and "%" alike)
//   «**abc» FullText abc (two or more leading wildcards)
//   «*», «», «~» AnyValue, no value
//   «a*c» stays Equal a*c
// With NotEqual the negative counterparts, and AnyValue becomes NoValue.
// The text condition builder applies it to a typed text. Always S_OK.
HRESULT ClassifyTextPattern(QueryTextCondition& cond, JuxLib::CJuxValue& value, QueryOperator& op);
