// Look-related use cases: the model's colour schemes, its built-in
// controls, and the colours a theme gives the display effects (the kinds of
// emphasis that list and tree entries carry).
#pragma once

#include "com/hresult.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"

// 1 (out, object list): every colour scheme, as the kernel's search on the
// current user finds them. The search's failure, else the setting's result.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetColorSchemes(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);

// 1 (out, object list): every built-in control, found the same way.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetControls(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);

// The colours of the theme that the called object's action
// JUX.1.1001.1.156469 names, its base themes filling the kinds it leaves
// out (the nearest theme wins; a chain that comes back to a theme ends
// there). 1 (in, enumeration list): the kinds, in order; without it every
// kind but 0 and 1. 2, 3, 4 (in, integers): K, M and N of a ColorSeries
// (colorseries.h). 5 (out, string list): the CSS texts, blank for a colour
// text the base library cannot read. The failure of the action or of
// reading a colour list, E_OUTOFMEMORY when the colours cannot be held
// (parameter 5 unset in each case), else the setting's result.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetDisplayEffectColors(JuxLib::CJuxObject* object,
                                                           JuxLib::CJuxTransaction* transaction,
                                                           JuxLib::CJuxMethod* method);
