#include "h/droppedresult.h"

#include "wytgui/trace.h"

void TraceDroppedFailure(std::string_view what, HRESULT hr, std::source_location where) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, where.file_name(),
                        static_cast<int>(where.line()), "%.*s failed (0x%08x), dropped",
                        static_cast<int>(what.size()), what.data(), static_cast<unsigned>(hr));
}
