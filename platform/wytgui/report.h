// Reports of failures that leave the data unchanged (overflows, out of
// memory, values of an unexpected type): the message becomes the thread's
// error message and a trace line.
#pragma once

#include <string>

namespace WytGuiBase {

void ReportFailure(const std::string& message);

}  // namespace WytGuiBase
