/*
 * Answers a context menu request: the text is decoded, the client's state restored, the menu
 * computed by the kernel and its JSON written to parameter 2. Two transactions are in play, a new
 * one for decoding and for a backup, and the caller's for saved variables, and the restore decides
 * which of them the menu is computed in.
 */
#include "envshared/kernelcalls.h"
#include "envshared/requestobjects.h"
#include "h/juxrefs.h"
#include "h/menuctx.h"
#include "juxlib/juxruntime.h"
#include "wytgui/trace.h"
#include "xmlhttp/clientrequest.h"
#include "xmlhttp/menudocument.h"
#include "xmlhttp/xmlhttpusecases.h"

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

OVT_MOSK_USE_CASE(OVTMOSKGetMenuXMLHTTP) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const JuxLib::CJuxString text = EnvShared::ReadTextParameter(*method, 1);
  if (HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const CJuxTransaction own(CJuxTransaction::kCreateNew);
  const ClientRequest request = DecodeClientRequest(own, text);
  const ClientRestore restored = RestoreClientState(request, own, *transaction);
  // A refused restore does not end the request; the menu is computed on the state as it stands.
  // The trace line is a fixed text that holds nothing of the request.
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
  CMenuCtx context;
  WytGuiBase::AnsiStr document;
  if (HRESULT written = WriteMenuDocument(context, menu, document); FAILED(written)) return written;
  return EnvShared::WriteSingleParameter(*method, 2, *JuxRef_String(),
                                         JuxLib::CJuxString::FromAnsiStr(document));
}
