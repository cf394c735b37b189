// The theme use cases (parameters by number).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

// 1 (out, object list): the themes the user may read, narrowed by the
// environment's filter action.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetAvailableThemes(JuxLib::CJuxObject* object,
                                                       JuxLib::CJuxTransaction* transaction,
                                                       JuxLib::CJuxMethod* method);

// 1 (out, object): the running request's theme (themechoice.h).
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetCurrentTheme(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);

// 1 (out, object): the called object's theme JUX.1.1001.1.156240.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetTheme(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);

// 4 (in, boolean): ident only. 1 (out, string): for the called object when
// it is a theme, else the running request's theme (the default theme when
// blank), "../tmp/<ident>/", or the ident alone; blank when the text is
// empty.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetThemePath(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
