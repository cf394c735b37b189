// What the use-case log (telemetry 107 "LogUseCase" of the call-application
// step) tells of the object a use case runs on: the kernel's answer of the
// object's context action (JUX.1.1001.1.439153).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// The object's context object and type and its context text and category;
// the kernel's result of the action. The outputs are left as they are when
// the action fails.
[[nodiscard]] HRESULT CallUseCaseLogAction(const JuxLib::CJuxObject& object,
                                           const JuxLib::CJuxTransaction& transaction,
                                           JuxLib::CJuxValue& context_object,
                                           JuxLib::CJuxValue& context_type,
                                           JuxLib::CJuxValue& context_text,
                                           JuxLib::CJuxValue& category);
