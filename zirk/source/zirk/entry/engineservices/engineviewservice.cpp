/*
 * Binds a scope and context to the thread's service object and carries out the operations that
 * write output through them. Bind sets the context and its adapter together, and the buffer and
 * element operations reach the request through that adapter. A buffer asked for on the request's
 * own thread is handed out directly; on another thread the text gathers in a staging buffer, which
 * FlushStaging appends when another context is bound or the object ends. Tracing and the job pool
 * work without a binding.
 */
#include "entry/engineservices/engineviewservice.h"

#include "com/bstr.h"
#include "h/elementstack.h"
#include "h/wstracebuffer.h"
#include "language/texts/htmltemplate.h"
#include "request/appcontrol.h"
#include "state/asyncjobpool.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/viewtemplatecontext.h"
#include "wytgui/trace.h"

#include <string>

CEngineViewService::~CEngineViewService() { FlushStaging(); }

CEngineViewService::Binding CEngineViewService::Bind(Binding binding) {
  // Binding the same context again keeps the staged text, as its output still goes to the same
  // request. Another context, or none, ends the staging first.
  if (binding.context != context_) FlushStaging();
  const Binding saved{scope_, context_};
  scope_ = binding.scope;
  context_ = binding.context;
  // Must change together with context_, since Adapter, Request and Stack read this copy. It is
  // derived again on each Bind, so the saved pair needn't hold it.
  adapter_ = context_ != nullptr ? context_->adapter : nullptr;
  return saved;
}

HRESULT CEngineViewService::QueryService(REFGUID service, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // Both ids must name the same interface: asking for a service by its id but with IID_IUnknown as
  // `riid` gives E_NOINTERFACE and a null pointer.
  if (service != riid) return E_NOINTERFACE;
  return Interfaces::Query(this, riid, ppv);
}

CZIRKControl* CEngineViewService::Request() const {
  APPControl* adapter = Adapter();
  return adapter != nullptr ? adapter->GetControl() : nullptr;
}

// ---- Buffers and writing

HRESULT CEngineViewService::HandOut(CZIRKControl::BufferAccess access, StrBuffer& staging,
                                    StrBuffer** buffer) {
  if (buffer == nullptr) return E_POINTER;
  *buffer = nullptr;
  if (access.get() == nullptr) return E_POINTER;
  // A locked access means the caller is off the request's thread. The lock goes when `access`
  // does, at the end of this call, so the request's buffer can't be handed out for later writing;
  // the caller gets the staging buffer instead.
  if (!access.IsLocked()) {
    *buffer = access.get();
    return S_OK;
  }
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "zirkcontrol", __LINE__, "%s",
                        "CEngineViewService: output of another thread kept for the request");
  // Remembered for FlushStaging, which may run when the binding no longer leads to this request.
  // Both staging buffers share this one target.
  staging_request_ = Request();
  *buffer = &staging;
  return S_OK;
}

void CEngineViewService::FlushStaging() {
  // HandOut sets this when it gives out a staging buffer, so null means there is no request to
  // append to.
  if (staging_request_ == nullptr) return;
  if (response_staging_.GetLength() != 0) {
    staging_request_->GetResponseBuffer()->Append(response_staging_.View());
  }
  if (description_staging_.GetLength() != 0) {
    staging_request_->GetDescriptionBuffer()->Append(description_staging_.View());
  }
  // Emptied after the append, or the next flush would write the same text again.
  response_staging_.Reset();
  description_staging_.Reset();
  staging_request_ = nullptr;
}

HRESULT CEngineViewService::GetBuffer(StrBuffer** buffer) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // A request is reached through the adapter, so the adapter needs no null test of its own below.
  if (Request() == nullptr) return E_POINTER;
  // The buffer ends with the request: a control that keeps it must let go
  // when the context ends, whether or not it took the transaction.
  ListWrittenControl();
  return HandOut(Adapter()->GetStrBuffer(), response_staging_, buffer);
}

HRESULT CEngineViewService::GetDscBuffer(StrBuffer** buffer) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (Request() == nullptr) return E_POINTER;
  return HandOut(Adapter()->GetDscBuffer(), description_staging_, buffer);
}

HRESULT CEngineViewService::Write(LPCOLESTR text) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (Request() == nullptr) return E_POINTER;
  // Written at once: the access holds the request's lock off its thread.
  CZIRKControl::BufferAccess access = Adapter()->GetStrBuffer();
  // A null text appends nothing, and the call then just reports the buffer's status.
  if (text != nullptr) access->Append(Utf16ToUtf8(std::u16string_view(text)));
  return access->GetStatus();
}

HRESULT CEngineViewService::Add(const WytGuiBase::Val* entry) { return ThreadTraceAdd(entry); }

HRESULT CEngineViewService::Get(WytGuiBase::Val* entries) {
  if (entries == nullptr) return E_POINTER;
  return ThreadTraceGet(*entries);
}

// ---- The element stack of the effective request

HRESULT CEngineViewService::PushElement(const CmGen::SchemaInfo* schema, std::uint8_t element,
                                        const ElementValue* text, bool escape) {
  ElementStack* stack = Stack();
  return stack != nullptr ? stack->Push(schema, element, text, escape) : E_UNEXPECTED;
}

HRESULT CEngineViewService::PopElement(const ElementValue* text, bool escape) {
  ElementStack* stack = Stack();
  return stack != nullptr ? stack->Pop(text, escape) : E_UNEXPECTED;
}

HRESULT CEngineViewService::SetAttribute(std::uint8_t index, const ElementValue& value) {
  ElementStack* stack = Stack();
  return stack != nullptr ? stack->SetAttribute(index, value) : E_UNEXPECTED;
}

HRESULT CEngineViewService::GetCurrentElement(ElementNode** node) {
  if (node == nullptr) return E_POINTER;
  *node = nullptr;
  ElementStack* stack = Stack();
  return stack != nullptr ? stack->GetCurrentElement(node) : E_UNEXPECTED;
}

HRESULT CEngineViewService::GenerateOutput(std::uint32_t flags, IStrBufferService* buffer) {
  ElementStack* stack = Stack();
  if (stack == nullptr) return E_UNEXPECTED;
  // A request without output counts as success, and nothing is generated from the tree.
  if (Request()->GetResponseKind() == CZIRKControl::kNoOutput) return S_OK;
  return stack->GenerateOutput(flags, buffer);
}

HRESULT CEngineViewService::Clear() {
  ElementStack* stack = Stack();
  if (stack == nullptr) return E_UNEXPECTED;
  // For a request without output the tree is left as it is, and the answer is still S_OK.
  if (Request()->GetResponseKind() != CZIRKControl::kNoOutput) stack->ReleaseTree();
  return S_OK;
}

HRESULT CEngineViewService::Put(IUnknown* job, IAJobStatus** status) {
  return PutAsyncJob(job, status);
}

HRESULT CEngineViewService::ExpandTemplate(JuxLib::CJuxValue* text, const JuxLib::CJuxValue& names,
                                           const JuxLib::CJuxValue& values) {
  if (scope_ == nullptr || context_ == nullptr) return E_UNEXPECTED;
  if (text == nullptr) return E_POINTER;
  // A null value is not expanded; it stays as it is and its own result is the answer.
  if (JuxLib::IsNullValue(*text)) return text->GetResult();
  // A template of its own per call: its parts remember a column list by
  // address, and a caller's next list may come at the same address.
  HtmlTemplate expansion;
  return expansion.Expand(ViewTemplateContext(*context_), *text, &names, &values);
}
