// printf-style formatting into a std::string, for the base library's own
// reports (trace, DebugAbort).
#pragma once

#include <cstdarg>
#include <string>

namespace WytGuiBase {

std::string VFormat(const char* format, std::va_list arguments)
    __attribute__((format(printf, 1, 0)));

}  // namespace WytGuiBase
