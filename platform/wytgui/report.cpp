/*
 * Sets the error message, then traces the same text through "%s", so percent signs in it stay
 * literal.
 */
#include "wytgui/report.h"

#include "wytgui/debugabort.h"
#include "wytgui/trace.h"

namespace WytGuiBase {

void ReportFailure(const std::string& message) {
  SetErrorMessage(message);
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "wytgui", "%s", message.c_str());
}

}  // namespace WytGuiBase
