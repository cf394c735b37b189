#include "pages/pagewriting.h"

#include "h/elementstack.h"
#include "h/rpcservices.h"
#include "h/strbuffer.h"
#include "wytgui/trace.h"

#include <cstring>
#include <string_view>

namespace PageWriting {

namespace {

// A buffer of the operation's own that the element stack serialises into
// before the data is copied, rewritten, into the response.
class ScratchBufferService : public IStrBufferService {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetBuffer(StrBuffer** out) override {
    *out = &buffer;
    return S_OK;
  }

  StrBuffer buffer;
};

// Appends `json` with every "<" as "\u003c": "<" stands only inside JSON
// strings, where the escape reads back as the same character.
void AppendScriptSafe(StrBuffer& buffer, std::string_view json) {
  while (!json.empty()) {
    const void* found = std::memchr(json.data(), '<', json.size());
    if (found == nullptr) {
      buffer.Append(json);
      return;
    }
    const auto run = static_cast<std::size_t>(static_cast<const char*>(found) - json.data());
    buffer.Append(json.substr(0, run)).Append("\\u003c");
    json.remove_prefix(run + 1);
  }
}

}  // namespace

void TraceDroppedFailure(const char* operation, const char* step, HRESULT result) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "page %s: %s failed (0x%08x), not reported", operation, step,
                        static_cast<unsigned>(result));
}

void TraceDropped(const char* what, HRESULT hr) {
  if (FAILED(hr)) TraceDroppedFailure("document", what, hr);
}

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

ElementValue NonEmpty(const char* text) {
  return text != nullptr && *text != '\0' ? ElementValue::Text(text) : ElementValue{};
}

void RunningResult::Set(std::uint8_t index, const ElementValue& value) {
  if (!Ok()) return;
  IElementStackService* stack = schema_.GetElementStack();
  rc_ = stack != nullptr ? stack->SetAttribute(index, value) : E_UNEXPECTED;
}

void RunningResult::SetIgnored(std::uint8_t index, const ElementValue& value) const {
  if (IElementStackService* stack = schema_.GetElementStack()) {
    TraceDropped("attribute", stack->SetAttribute(index, value));
  }
}

void RunningResult::Close() {
  if (Ok()) rc_ = CmGen::CloseSchemaElement(schema_);
}

void WriteQueuedEvents(CmGen::OVTZIRK_1_1001_Page& schema, RunningResult& rc,
                       const JuxLib::CJuxValueArray* names, const JuxLib::CJuxValueArray* arguments,
                       const JuxLib::CJuxValueArray* focus) {
  if (names == nullptr) return;
  const JuxLib::CJuxValueArray none;
  const JuxLib::CJuxValueArray& argument_list = arguments != nullptr ? *arguments : none;
  const JuxLib::CJuxValueArray& focus_list = focus != nullptr ? *focus : none;
  // Index operators answer an unset word past a list's end.
  for (std::uint32_t i = 0; i < names->GetCount() && rc.Ok(); ++i) {
    rc.Keep(schema.WriteDocQueuedEvent(ElementValue::FromString((*names)[i]),
                                       ElementValue::FromString(argument_list[i]),
                                       ElementValue::Boolean(focus_list[i].ToBoolean())));
    rc.Close();
  }
}

HRESULT GeneratePageJson(IElementStackService* stack, IStrBufferService* service,
                         bool hidden_frame) {
  if (stack == nullptr) return E_UNEXPECTED;
  if (!hidden_frame) return stack->GenerateOutput(ElementStack::kOutputJson, service);
  StrBuffer* response = nullptr;
  HRESULT hr = service != nullptr ? service->GetBuffer(&response) : E_POINTER;
  if (SUCCEEDED(hr) && response == nullptr) hr = E_POINTER;
  if (FAILED(hr)) {
    stack->Clear();
    return hr;
  }
  ScratchBufferService scratch;
  hr = stack->GenerateOutput(ElementStack::kOutputJson, &scratch);
  if (FAILED(scratch.buffer.GetStatus())) return scratch.buffer.GetStatus();
  if (SUCCEEDED(hr)) AppendScriptSafe(*response, scratch.buffer.View());
  return hr;
}

}  // namespace PageWriting
