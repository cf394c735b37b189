// The use cases of the environment library that answer the browser's
// asynchronous requests directly: 1 the request text (JSON, decoded by the
// kernel into the request dictionary, clientrequest.h); out 2 the answer
// text as a one-element list. The browser reaches them by a direct call
// of the model method that the model binds to each.
//
//   OVTMOSKGetMenuXMLHTTP  the menu the engine's menu use case computes
//       for "menuargs" (with "clipobjs", "expansionidx", "context"), as
//       the JSON document of the menu schema ("Menu", "MenuEntry"). With
//       "tx" the backup is restored into a new transaction that the menu
//       runs in; else "txvars" are restored into the kernel's transaction,
//       which the menu runs in. A restore that fails is traced
//       ("GetMenuXMLHTTP: ignore restore error") and the menu computed
//       all the same. The menu action's failure is returned, 2 unset.
//   OVTMOSKGetDashboardWidgetSubMenuXMLHTTP  the entries ("menuentries":
//       "description", "checked", "ident", "value") of the widget
//       sub-menu "ident" names: "VIEW" the widget views (values up to 42)
//       with "size" checked, "MOVEBEFORE" and "MOVEAFTER" the other
//       widgets of "allobjects" with the current neighbour checked; any
//       other "ident" none. Restores in its own transaction alone.
#pragma once

#include "h/usecasedeclaration.h"

OVT_MOSK_USE_CASE(OVTMOSKGetMenuXMLHTTP);
OVT_MOSK_USE_CASE(OVTMOSKGetDashboardWidgetSubMenuXMLHTTP);
