// Result applications: small applications of the model with which the
// engine answers when a view cannot simply be written again (an error, the
// in-place read of a failed test value, a dashboard widget, the warnings of
// an in-place edit, the user interface after a commit). Each is started for
// the running request with a dictionary of named parameters, every entry a
// one-element value list.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// Sets `key` of `parameters` to the one-element list of `value`.
[[nodiscard]] HRESULT SetParameterEntry(JuxLib::CJuxDictionary& parameters, const char* key,
                                        const JuxLib::CJuxValue& value);

// Starts `application` with `parameters` (their "cm" set to 2, whatever it
// held) through the kernel action JUX.1.1001.1.156488 on the current user,
// in a new transaction that carries the context transaction's variables;
// the request control goes along as an interface value (an empty one
// without a request). The new transaction is released without commit or
// abort. The action's result. (generation/answers/resultapplication.cpp)
[[nodiscard]] HRESULT StartResultApplication(ViewProcessContext& context,
                                             const JuxLib::CJuxObject& application,
                                             JuxLib::CJuxDictionary& parameters);
