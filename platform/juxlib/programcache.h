// The kernel's parsed programs, kept: an expression text that the kernel
// evaluates again and again (a task entry's count, one per entry and page)
// is parsed once per thread and schema generation.
//
//   const CJuxExpression counted = KeptProgram(lines, kParseCompile);
//
// The answer shares the kept parse (JuxTools::ShareExpression); a text that
// does not parse is kept with its failed status, and fails again at once.
// What a thread keeps holds for one schema generation (generationmemo.h),
// since a parse resolves the objects and references the text names; a
// bound on the texts keeps a thread from growing without end. Internal to
// the kernel.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

namespace JuxLib {

// The parse of the lines' text (JuxTools::GetKernelExpressionText) with the
// parse flags `mode`; none with status S_FALSE for no lines.
CJuxExpression KeptProgram(const CJuxValue& lines, std::uint32_t mode);

}  // namespace JuxLib
