#include "h/droppedresult.h"

#include "wytgui/trace.h"

void TraceDroppedFailure(std::string_view what, HRESULT hr, const char* file, int line) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, file, line, "%.*s failed (0x%08x), dropped",
                        static_cast<int>(what.size()), what.data(), static_cast<unsigned>(hr));
}
