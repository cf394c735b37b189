/*
 * Replaces what a request has written with a small HTML page. WriteHtmlAnswer calls ClearAnswer,
 * fills the emptied buffer and then sets the content type; WriteViewNotShown feeds it a fixed
 * text.
 */
#include "viewcache/htmlanswer.h"

#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/cleanstr.h"
#include "wytgui/escape.h"

namespace {

constexpr std::string_view kHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body>";
constexpr std::string_view kTail = "</body></html>";

}  // namespace

void ClearAnswer(APPControl& adapter) {
  CZIRKControl* control = adapter.GetControl();
  if (control == nullptr) return;
  if (ElementStack* stack = control->GetElementStack(); stack != nullptr) stack->ReleaseNodes();
  adapter.GetStrBuffer()->Reset();
}

HRESULT WriteHtmlAnswer(APPControl& adapter, std::string_view text) {
  if (adapter.GetControl() == nullptr) return E_POINTER;
  ClearAnswer(adapter);
  HRESULT status = S_OK;
  {
    // The block ends this buffer access before SetContentType is called on the adapter.
    const CZIRKControl::BufferAccess buffer = adapter.GetStrBuffer();
    // The text is cleaned first and escaped last; head and tail are markup and stay outside both.
    buffer->Append(kHead).Append(WytGuiBase::EscapeHTML(WytGuiBase::CleanStr(text))).Append(kTail);
    status = buffer->GetStatus();
  }
  if (FAILED(status)) return status;
  return adapter.SetContentType(WytGuiBase::AnsiStr("text/html"));
}

HRESULT WriteViewNotShown(ViewProcessContext& context) {
  if (context.adapter == nullptr) return E_POINTER;
  return WriteHtmlAnswer(*context.adapter, "This view cannot be shown.");
}
