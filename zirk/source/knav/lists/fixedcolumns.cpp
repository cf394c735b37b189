/*
 * Decides whether a list may have fixed columns and finds the fixed one by its mark, searching
 * from the end.
 */
#include "lists/fixedcolumns.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/mobileuseragent.h"
#include "juxlib/uictx.h"

using JuxLib::CJuxValue;

bool CanFixColumns(UICtx& context, const CJuxValue& view_kind) {
  if (JuxLib::HasValue(view_kind)) return false;
  if ((context.GetFlags() & kFlagNoFixedColumns) != 0) return false;
  return !IsMobileUserAgent(JuxLib::CJuxString::GetChars(context.GetUserAgentInfo()));
}

CJuxValue FindFixedColumnIndex(const CJuxValue& columns) {
  const std::uint32_t count = columns.IsArray() ? columns.GetValueCount() : 0;
  if (count < 3) return CJuxValue();
  const CJuxValue* values = JuxLib::CJuxValueArray::GetData(columns);
  // The signed index lets the loop end below zero, and the test for three columns keeps the
  // unsigned subtraction from wrapping. With five columns it looks at 2, 1 and 0.
  for (std::int64_t i = count - 3; i >= 0; --i) {
    const auto column = JuxLib::CJuxAggregate::FromValue(values[i]);
    if (AggregateGetBoolean_columnfixed(column).ToBoolean()) {
      return JuxLib::CJuxInteger::FromInt64(i);
    }
  }
  return CJuxValue();
}
