/*
 * Runs the security stage of the road in a fixed order. The request flags are read first because
 * the response kind is asked right after them. One CJuxResult is handed in turn to the CORS check,
 * the security headers and the CSRF check, and the call settings parsed for a direct call are
 * passed on to the later two.
 */
#include "entry/requestroad/requestsecurity.h"

#include "entry/requestroad/requestroad.h"
#include "gate/corscheck.h"
#include "gate/csrfcheck.h"
#include "gate/securityheaders.h"
#include "h/juxrefs.h"
#include "input/callurl.h"
#include "input/configreader.h"
#include "juxlib/result.h"
#include "request/zirkcontrol.h"

using JuxLib::CJuxValue;

namespace {

// Without a host the URL is not parsed, but the CORS check still runs as long as the road's result
// is good.
void CheckOrigin(RequestRoad& road, JuxLib::CJuxResult& result) {
  if (IWSInOut* host = road.control.GetHost()) {
    road.Carry(ParseCallUrl(road.transaction, *host, road.call_settings));
  }
  if (road.Good()) {
    CheckCORS(road.allowed_origin, result, road.user, road.transaction, road.control,
              road.configuration);
  }
}

void CheckRequestForgery(RequestRoad& road, JuxLib::CJuxResult& result) {
  CJuxValue csrf_on;
  if (FAILED(ReadConfigValue(road.transaction, road.configuration, *JuxRef_csrfcheck(), csrf_on)) ||
      !JuxLib::HasValue(csrf_on) || !csrf_on.ToBoolean()) {
    return;
  }
  // Plain assignment loses no earlier failure here, because SecureRequest comes this way only with
  // a good result.
  road.result = CheckCSRF(road.transaction, result, road.control, road.user, road.configuration,
                          road.call_settings);
}

}  // namespace

void SecureRequest(RequestRoad& road) {
  road.Carry(road.control.ReadRequestFlags(&road.argument_text));
  const bool page_load = road.control.GetResponseKind() == CZIRKControl::kPageLoad;
  JuxLib::CJuxResult result;
  if (road.IsDirect()) CheckOrigin(road, result);
  if (page_load) {
    road.Carry(WriteSecurityHeaders(road.transaction, result, road.control, road.user,
                                    road.configuration, road.call_settings, road.application));
  }
  // A direct call for which the CORS check recorded a foreign origin skips the CSRF check, and so
  // does a page load that is not a direct call.
  if ((road.IsDirect() || !page_load) && road.Good() && JuxLib::IsEmptyValue(road.allowed_origin)) {
    CheckRequestForgery(road, result);
  }
  // Whatever "ax" named, a page load leaves here with one of two applications: the start
  // application if it was already chosen, otherwise the page-load one.
  if (page_load && road.application != *JuxRef_StartApplication()) {
    road.application = *JuxRef_PageLoad();
  }
}
