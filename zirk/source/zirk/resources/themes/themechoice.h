// Which themes a user may use, and which one a request shows: the user's
// own choice, the configured default, the built-in default, and the themes
// the user may pick from.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CZIRKControl;

// The theme is offered (themescache.h) and the current user has the access
// JUX.1.1001.1.27580, else JUX.1.1001.1.32595, on it.
bool IsThemeUsable(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme);

// The user's default theme (action JUX.1.1001.1.156490 on the current user)
// when usable, else the configured one (JUX.1.1001.1.156253) when usable,
// else the built-in default theme.
JuxLib::CJuxObject GetDefaultTheme(const JuxLib::CJuxTransaction& transaction);

// The user environment's theme (JUX.1.1001.1.116520) when usable, else the
// default theme.
JuxLib::CJuxObject GetUserTheme(const JuxLib::CJuxTransaction& transaction);

// The cached themes the user may read (JUX.1.1.1.336), in cache order; with
// `filter`, narrowed further by the user environment's filter action
// JUX.1.1.1.13725.
JuxLib::CJuxValue GetAvailableThemes(const JuxLib::CJuxTransaction& transaction, bool filter);

// Makes `theme` the request's theme when the user may read it and it is
// cached: S_OK; E_FAIL (the control's theme unchanged) otherwise. An unset,
// blank or empty theme is ignored with S_OK.
[[nodiscard]] HRESULT SetTheme(CZIRKControl& control, const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& theme);

// The theme `control` shows (blank when none was set, or without a
// control), read under the section in which the engine service sets it.
JuxLib::CJuxObject GetControlTheme(const CZIRKControl* control);

// The theme of the request running on this thread: its control's theme
// (blank when none was set). Outside a request, or without access to its
// control, the user's theme; the missing access is reported as the engine
// error "cannot access control".
JuxLib::CJuxObject GetRunningRequestTheme(const JuxLib::CJuxTransaction& transaction);
