#include "pages/pagewriting.h"

#include "wytgui/trace.h"

namespace page_writing {

JuxLib::CJuxString AddressOf(const JuxLib::CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return JuxLib::CJuxString();
  return JuxLib::CJuxObject::FromValue(value).GetAddress();
}

HRESULT SetOpenAttribute(const Page& page, std::uint8_t index, const ElementValue& value) {
  IElementStackService* stack = page.GetElementStack();
  return stack != nullptr ? stack->SetAttribute(index, value) : E_UNEXPECTED;
}

HRESULT CloseOpenElement(const Page& page) { return CmGen::CloseSchemaElement(page); }

void CloseOpenElementTraced(const Page& page, const char* operation) {
  if (const HRESULT closed = CloseOpenElement(page); FAILED(closed)) {
    TraceDroppedFailure(operation, "closing the open element", closed);
  }
}

void TraceDroppedFailure(const char* operation, const char* step, HRESULT result) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "page %s: %s failed (0x%08x), not reported", operation, step,
                        static_cast<unsigned>(result));
}

}  // namespace page_writing
