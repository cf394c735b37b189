/*
 * Answers a request with the application state alone. WriteStatePage runs FixState first, since
 * that fills the tagged parts which WriteStateDocument puts into a single element. The element is
 * closed, rendered as JSON or XML, and copied over whatever the response buffer held; the content
 * type is set last, once the text is in place.
 */
#include "viewcache/statepage.h"

#include "h/rpcctx.h"
#include "request/appcontrol.h"
#include "wytgui/ansistr.h"

namespace {

// The page data as a document of its own, moved into the answer.
HRESULT WriteStateDocument(ViewProcessContext& context) {
  CZIRKControl* control = context.adapter->DataControl();
  if (control == nullptr) return E_POINTER;
  const bool json = control->GetResponseKind() == CZIRKControl::kXhrRequest;
  const auto& parts = context.tagged_state;
  CRpcCtx<CmGen::OVTZIRK_1_1001_Page> page;
  HRESULT hr = page.WriteControlContainer(
      ElementValue::Text(parts[0].c_str()), ElementValue::Text(parts[1].c_str()),
      ElementValue::Text(parts[2].c_str()), ElementValue::Text(parts[3].c_str()),
      ElementValue::Text(""));
  if (SUCCEEDED(hr)) hr = page.PopElement(nullptr, true);
  if (SUCCEEDED(hr)) {
    hr = page.GenerateOutput(json ? ElementStack::kOutputJson : ElementStack::kOutputXml, &page);
  }
  StrBuffer* document = nullptr;
  if (SUCCEEDED(hr)) hr = page.GetBuffer(&document);
  if (FAILED(hr)) return hr;
  {
    const CZIRKControl::BufferAccess buffer = context.adapter->GetStrBuffer();
    buffer->Reset();
    buffer->Append(document->View());
    hr = buffer->GetStatus();
  }
  if (FAILED(hr)) return hr;
  return context.adapter->SetContentType(
      WytGuiBase::AnsiStr(json ? "application/json; charset=utf-8" : "text/xml; charset=utf-8"));
}

}  // namespace

// The adapter is tested before FixState, which itself accepts a null adapter, so a call that
// cannot answer leaves the state parts unmade.
HRESULT WriteStatePage(ViewProcessContext& context) {
  if (context.adapter == nullptr) return E_POINTER;
  const HRESULT hr = context.FixState(false);
  if (FAILED(hr)) return hr;
  return WriteStateDocument(context);
}
