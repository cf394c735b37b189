// The application a control's default action asks the engine to call, and
// the arguments of that call, from the value the action produced.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// Reads `call`, a list in one of two shapes:
//   - strings: the application's address, the argument string, optionally
//     the overlay flag;
//   - an action object first: the action, the application object,
//     optionally the overlay flag.
// Sets `*application` and the entries "sys_applicationarguments",
// "sys_action" and "sys_isoverlay" of `arguments` as far as the list has
// elements; nothing is read beyond its end. A value of another shape sets
// nothing. Returns the result of the last entry written (S_OK for none).
// `requester` is not used.
[[nodiscard]] HRESULT SetApplicationCallArguments(const std::int32_t* requester,
                                                  const JuxLib::CJuxValue& call,
                                                  JuxLib::CJuxValue* application,
                                                  JuxLib::CJuxDictionary& arguments);
