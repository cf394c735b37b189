// The kernel tools' expression handles.
//
//   GetKernelExpression(lines, mode)
//                                 the kernel expression of a string list:
//                                 its texts joined by line feeds (elements
//                                 that are no strings count as empty),
//                                 parsed with the parse flags `mode`
//                                 (expression.h). An empty list leaves the
//                                 expression unparsed (E_POINTER, none).
//   GetKernelExpression(tx, holder, attribute, mode)
//                                 the expression whose lines `holder` (an
//                                 object) holds in `attribute`, parsed as
//                                 above; none with status S_FALSE when the
//                                 attribute holds no line or cannot be read
//   GetKernelExpressionText(lines)
//                                 the text GetKernelExpression parses: the
//                                 kernel's text of that expression
//   ShareExpression(expression)   a second handle on the same parse, with
//                                 its status
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string>

namespace JuxTools {

JuxLib::CJuxExpression GetKernelExpression(const JuxLib::CJuxValue& lines, std::uint32_t mode);
JuxLib::CJuxExpression GetKernelExpression(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxObject& holder,
                                           const JuxLib::CJuxObject& attribute, std::uint32_t mode);

std::string GetKernelExpressionText(const JuxLib::CJuxValue& lines);

JuxLib::CJuxExpression ShareExpression(const JuxLib::CJuxExpression& expression);

}  // namespace JuxTools
