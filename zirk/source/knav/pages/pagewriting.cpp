/*
 * Writes attributes and elements to a page's element stack and turns the finished stack into the
 * JSON response. A missing stack gives E_UNEXPECTED where a result is returned. RunningResult
 * carries one result through a series of writes, and its Set and Close do nothing once that result
 * is a failure. WriteQueuedEvents builds on this, closing each event before the next one opens.
 */
#include "pages/pagewriting.h"

#include "h/contract/rpcservices.h"
#include "h/droppedresult.h"
#include "h/elementstack.h"
#include "h/strbuffer.h"

#include <string>

namespace PageWriting {

JuxLib::CJuxString AddressOf(const JuxLib::CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return JuxLib::CJuxString();
  return JuxLib::CJuxObject::FromValue(value).GetAddress();
}

HRESULT SetOpenAttribute(const Page& page, std::uint8_t index, const ElementValue& value) {
  IElementStackService* stack = page.GetElementStack();
  return stack != nullptr ? stack->SetAttribute(index, value) : E_UNEXPECTED;
}

HRESULT CloseOpenElement(const Page& page) { return CmGen::CloseSchemaElement(page); }

// For callers that go on regardless: a failure is handed to DropResult and not returned.
void CloseOpenElementTraced(const Page& page, const char* operation) {
  // The name is composed only for a failure.
  if (const HRESULT closed = CloseOpenElement(page); FAILED(closed)) {
    DropResult("page " + std::string(operation) + ": closing the open element", closed);
  }
}

// Null and the empty text are treated alike and both give a default ElementValue.
ElementValue NonEmpty(const char* text) {
  return text != nullptr && *text != '\0' ? ElementValue::Text(text) : ElementValue{};
}

void RunningResult::Set(std::uint8_t index, const ElementValue& value) {
  if (!Ok()) return;
  IElementStackService* stack = schema_.GetElementStack();
  rc_ = stack != nullptr ? stack->SetAttribute(index, value) : E_UNEXPECTED;
}

// Leaves the running result alone in both directions: it writes even after a failure, and its own
// failure does not stop later writes.
void RunningResult::SetIgnored(std::uint8_t index, const ElementValue& value) const {
  if (IElementStackService* stack = schema_.GetElementStack()) {
    DropResult("page attribute", stack->SetAttribute(index, value));
  }
}

void RunningResult::Close() {
  if (Ok()) rc_ = CmGen::CloseSchemaElement(schema_);
}

// The names decide how many events are written. Three names with one argument give three events,
// the last two with an unset argument and no focus.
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
    // Does nothing if the write above failed, and the loop then ends with that failure kept.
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
    // No output is generated on this path, so the stack is emptied here before the error is
    // returned.
    DropResult("clearing the element stack", stack->Clear());
    return hr;
  }
  // The data stand inside a script element: every "<" as "\u003c", which
  // stands only inside JSON strings and reads back as the same character.
  // Also what a failed output left, since it stays in the response.
  const std::uint32_t start = response->GetLength();
  hr = stack->GenerateOutput(ElementStack::kOutputJson, service);
  response->ReplaceByteFrom(start, '<', "\\u003c");
  // A failure of the buffer takes precedence over the result of the output, since the text in it
  // cannot be relied on.
  if (FAILED(response->GetStatus())) return response->GetStatus();
  return hr;
}

}  // namespace PageWriting
