#include "envshared/kernelcalls.h"
#include "envshared/requestobjects.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "h/menuentry.h"
#include "h/strbuffer.h"
#include "juxlib/juxruntime.h"
#include "wytgui/trace.h"
#include "xmlhttp/clientrequest.h"
#include "xmlhttp/xmlhttpusecases.h"

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The menu dictionary as the JSON document of the menu schema; the first
// failure of writing it.
HRESULT WriteMenuDocument(const CJuxValue& menu_dictionary, WytGuiBase::AnsiStr& text) {
  CMenuCtx menu;
  HRESULT status = menu.WriteMenu(ElementValue());
  if (SUCCEEDED(status)) {
    status = ReadMenuEntries(menu, JuxLib::CJuxDictionary::FromValue(menu_dictionary), false,
                             WytGuiBase::AnsiStr(), 0);
  }
  if (SUCCEEDED(status)) status = menu.PopElement(nullptr, true);
  if (SUCCEEDED(status)) status = menu.GenerateOutput(ElementStack::kOutputJson, &menu);
  StrBuffer* buffer = nullptr;
  if (SUCCEEDED(status)) status = menu.GetBuffer(&buffer);
  if (SUCCEEDED(status)) {
    status = buffer->GetString(&text);
    buffer->Reset();
  }
  return status;
}

}  // namespace

OVT_MOSK_USE_CASE(OVTMOSKGetMenuXMLHTTP) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  if (HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const CJuxTransaction own(CJuxTransaction::kCreateNew);
  const ClientRequest request = DecodeClientRequest(own, text);
  const ClientRestore restored = RestoreClientState(request, own, *transaction);
  if (FAILED(restored.status)) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "GetMenuXMLHTTP", __LINE__,
                          "GetMenuXMLHTTP: ignore restore error");
  }
  const CJuxTransaction& menu_transaction = restored.from_backup ? own : *transaction;
  CJuxValue menu;
  const HRESULT computed = ObjectCallAction_GetObjectMenu(
      JuxLib::CJuxRuntime::GetCurrentUser(), menu_transaction, request.ReadString("menuargs"), menu,
      EnvShared::ReadableObject(menu_transaction, request.Read("clipobjs")),
      request.ReadInteger("expansionidx"), request.ReadDictionary("context"));
  if (FAILED(computed)) return computed;
  WytGuiBase::AnsiStr document;
  if (HRESULT written = WriteMenuDocument(menu, document); FAILED(written)) return written;
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(),
                                         JuxLib::CJuxString::FromAnsiStr(document));
}
