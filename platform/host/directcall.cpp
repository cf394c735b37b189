/*
 * Answers an HTTP request that calls a client method by name. The handler reads the method and its
 * arguments from the request, runs the call in the action's transaction and sends the result as
 * JSON, or a plain-text error.
 */
#include "host/directcall.h"

#include "com/bstr.h"
#include "com/comptr.h"
#include "h/contract/controlinterfaces.h"
#include "host/wsinout.h"
#include "juxlib/action.h"
#include "juxlib/clientcall.h"
#include "juxlib/mainroadactions.h"
#include "juxlib/method.h"

#include <string>
#include <string_view>

namespace {

// A query or form value of the request; empty when absent.
std::string RequestValue(IOVTZIRKControl& control, HRESULT (IOVTZIRKControl::*read)(BSTR, BSTR*),
                         std::string_view name) {
  Bstr value;
  // A failed read and an absent value both come back as empty text.
  if (FAILED((control.*read)(Bstr(name).Get(), value.Put()))) return {};
  return value.Utf8();
}

void AllowOrigin(IWSInOut& request, const JuxLib::CJuxValue& origin) {
  const std::string allowed = JuxLib::CJuxString::GetChars(origin);
  if (allowed.empty()) return;
  if (FAILED(request.AddHeader(Bstr(std::string_view("Access-Control-Allow-Origin")).Get(),
                               Bstr(allowed).Get()))) {
    return;
  }
  // Vary tells caches that the answer depends on the Origin header; it is added only once the
  // allowed origin has been set.
  request.AddHeader(Bstr(std::string_view("Vary")).Get(), Bstr(std::string_view("Origin")).Get());
}

HRESULT Answer(IWSInOut& request, std::string_view status_line, std::string_view content_type,
               const std::string& body) {
  // The length is passed along, so the body need not end at a zero byte.
  return request.SendResponse(Bstr(content_type).Get(), Bstr(status_line).Get(), body.data(),
                              static_cast<ULONG>(body.size()));
}

HRESULT CallDirectly(JuxLib::ActionContext& call) {
  IUnknown* channel = JuxLib::GetInterface(call.method, 1).GetInterface();
  ComPtr<IOVTZIRKControl> control;
  ComPtr<IWSInOut> request;
  // Both interfaces are needed: one to read the request, the other to answer it.
  if (channel == nullptr ||
      FAILED(channel->QueryInterface(IOVTZIRKControl::kIid, control.PutVoid())) ||
      FAILED(channel->QueryInterface(IWSInOut::kIid, request.PutVoid()))) {
    return E_POINTER;
  }
  const std::string method =
      RequestValue(*control.Get(), &IOVTZIRKControl::GetQueryStringVariable, "method");
  std::string argument = RequestValue(*control.Get(), &IOVTZIRKControl::GetFormVariable, "args");
  // Form arguments win; the query string is read only when they are absent or empty.
  if (argument.empty()) {
    argument = RequestValue(*control.Get(), &IOVTZIRKControl::GetQueryStringVariable, "args");
  }
  // Set before the call, so that the 403 and 500 answers carry the header as well.
  AllowOrigin(*request.Get(), JuxLib::GetParameterValue(call.method, 4));
  std::string answer;
  const HRESULT called = JuxLib::CallClientMethod(call.transaction, method, argument, answer);
  // Tested before FAILED, which is true for this code too and would turn the 403 into a 500.
  if (called == E_ACCESSDENIED) {
    return Answer(*request.Get(), "403 Forbidden", "text/plain; charset=utf-8",
                  "the method cannot be called directly\n");
  }
  // The caller of the action gets the result of sending, not the failure of the method.
  if (FAILED(called)) {
    return Answer(*request.Get(), "500 Internal Server Error", "text/plain; charset=utf-8",
                  "the call failed\n");
  }
  return Answer(*request.Get(), "200 OK", "application/json; charset=utf-8", answer);
}

}  // namespace

void BindDirectCall() {
  JuxLib::ActionRegistry::Get().BindBuiltIn(JuxLib::kActionDirectCall, CallDirectly);
}
