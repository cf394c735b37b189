// IDispatch of the request object's dual interface, from a static id table
// in place of a type library: the members and dispatch ids of
// IOVTZIRKControl, their argument names, and the calls by id.
//
// Names compare without regard to case. Members are called as:
//   GetServerVariable, GetFormVariable, GetQueryStringVariable (1 to 3):
//       method (name); the value comes back as the result and, when the
//       caller passes a second argument by reference, through it as well
//   SetLogo (4): method (logocontent)
//   AddHeader (5): method (name, value)
//   method, querystring, pathinfo, pathtranslated, contenttype (1001 to
//       1005): read-only text properties
//   status (1006): a number property, read and written
// Arguments convert as VariantChangeType converts; one that does not gives
// DISP_E_TYPEMISMATCH with its position in DISPPARAMS. A member's own
// failure is returned as it is.
#pragma once

#include "com/dispatch.h"

struct IOVTZIRKControl;

enum ControlDispatchId : DISPID {
  kDispGetServerVariable = 1,
  kDispGetFormVariable = 2,
  kDispGetQueryStringVariable = 3,
  kDispSetLogo = 4,
  kDispAddHeader = 5,
  kDispMethod = 1001,
  kDispQueryString = 1002,
  kDispPathInfo = 1003,
  kDispPathTranslated = 1004,
  kDispContentType = 1005,
  kDispStatus = 1006,
};

// The id of names[0] and of its argument names names[1..]; DISP_E_UNKNOWNNAME
// with DISPID_UNKNOWN for each name that is not known.
[[nodiscard]] HRESULT GetControlDispatchIds(LPOLESTR* names, UINT count, DISPID* ids);

// IDispatch::Invoke of `member` on `control`.
[[nodiscard]] HRESULT InvokeControl(IOVTZIRKControl& control, DISPID member, WORD flags,
                                    DISPPARAMS* params, VARIANT* result, UINT* argument_error);
