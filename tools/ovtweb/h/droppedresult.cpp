#include "h/droppedresult.h"

#include "wytgui/trace.h"

void DropResult(std::string_view what, HRESULT hr, std::source_location where) {
  if (SUCCEEDED(hr)) return;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, where.file_name(),
                        static_cast<int>(where.line()), "%.*s failed (0x%08x), dropped",
                        static_cast<int>(what.size()), what.data(), static_cast<unsigned>(hr));
}
