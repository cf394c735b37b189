// The application a list or tree control's default action names for the
// engine to call next, from the call value the client posted: the value
// is unpacked by SetApplicationCallArguments (framework/applicationcall.h),
// and the application it names, with its call's entries, is handed on only
// when the user may read it (a refusal is traced).
//
//   CJuxValue application;
//   HRESULT hr = NameReadableApplication(*this, request, call_value, &application);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/uictx.h"

// Sets `*application` and the entries "sys_applicationarguments",
// "sys_action" and "sys_isoverlay" of `request` that the call value holds,
// or nothing for an application the user may not read. The first failure
// of reading the value or of setting an entry.
[[nodiscard]] HRESULT NameReadableApplication(UICtx& context, JuxLib::CJuxDictionary& request,
                                              const JuxLib::CJuxValue& call_value,
                                              JuxLib::CJuxValue* application);
