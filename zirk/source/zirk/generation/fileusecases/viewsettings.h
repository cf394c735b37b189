// Use cases the kernel calls for views and dashboards.
//
//   OVTZIRKGetViewChild       2 the view entries (dictionaries whose "vx" is
//                             a view), 3 the view, 4 in and out a position;
//                             out 1 the first entry of the view (blank when
//                             none) and 4 its position
//   OVTZIRKGetViewForm        `object` needs a form: 1 a view, 2 view
//                             reference patterns ("_" one character, "%"
//                             any), 3 a preferred form, 4 the class to start
//                             from, 7 search up the class chain; out 1 the
//                             view, 5 the form, 6 its side entry, 8 the
//                             component object. Each class's form comes
//                             from the kernel tools' form lookup
//                             (JuxTools::GetFormA)
//   OVTZIRKGetWidgetSettings  2 the dashboard, 3 the settings key object;
//                             out 1 the current user's widget settings of
//                             the dashboard. Settings found only at the
//                             older place (the user environment's "ox"
//                             scope) are copied to the user's settings
//                             object; the older place is cleared only once
//                             the copy committed.
#pragma once

#include "com/hresult.h"
#include "generation/usecase.h"
#include "h/juxvalue.h"

OVT_GENERATION_USE_CASE(OVTZIRKGetViewChild);
OVT_GENERATION_USE_CASE(OVTZIRKGetViewForm);
OVT_GENERATION_USE_CASE(OVTZIRKGetWidgetSettings);

// The first of `entries` whose "vx" is `view`, copied into `out`, and its
// 0-based index in `position`; without one `out` becomes blank and
// `position` stays as it was.
void FindViewEntry(JuxLib::CJuxValue& out, const JuxLib::CJuxValue& entries,
                   const JuxLib::CJuxObject& view, JuxLib::CJuxValue& position);
