/*
 * Turns lists of strings into parsed kernel expressions; both overloads end in the same joining
 * and parsing, and a parse can be shared between handles.
 */
#include "juxlib/juxtoolsexpression.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxhandle.h"
#include "juxlib/transaction.h"

#include <string>

namespace JuxTools {

using JuxLib::CJuxExpression;
using JuxLib::CJuxValue;

CJuxExpression GetKernelExpression(const CJuxValue& lines, std::uint32_t mode) {
  if (lines.GetValueCount() == 0) return CJuxExpression();
  return CJuxExpression::Parse(GetKernelExpressionText(lines), mode);
}

CJuxExpression GetKernelExpression(const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxObject& holder,
                                   const JuxLib::CJuxObject& attribute, std::uint32_t mode) {
  const CJuxValue lines = holder.GetAttribute(transaction, attribute);
  // Tested here as well as in the other overload, so that a missing expression carries the status
  // S_FALSE.
  if (FAILED(lines.GetResult()) || lines.GetValueCount() == 0) {
    return CJuxExpression(S_FALSE, nullptr);
  }
  return GetKernelExpression(lines, mode);
}

std::string GetKernelExpressionText(const CJuxValue& lines) {
  const std::uint32_t count = lines.GetValueCount();
  const CJuxValue* line = JuxLib::CJuxValueArray::GetData(lines);
  std::string text;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The line feed is added even before an element that is no string, so later lines keep their
    // position: "a", a number, "b" gives "a", an empty line, "b".
    if (i > 0) text += '\n';
    if (line[i].GetTag() == JuxLib::JuxTag::kString) text += JuxLib::CJuxString::GetChars(line[i]);
  }
  return text;
}

CJuxExpression ShareExpression(const CJuxExpression& expression) {
  // Links the parse once more before a second handle takes it, as both handles then hold the same
  // one.
  JuxLib::JuxExpressionEx::Link(expression.GetImp());
  return CJuxExpression(expression.GetStatus(), expression.GetImp());
}

}  // namespace JuxTools
