// The value view of one object: the page of a cached application view that
// shows one value, for callers that render without a request.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <string_view>

class APPControl;
struct ViewUseCase;

// Writes the value view of `object` through the cache's application view of
// the use case's view definition, in this order: the view, the thread's
// engine service object, the request query of the use case's object, the
// writer (WriteValueView, given the four arguments unchanged). Telemetry
// event 221 "GenerateValueView" (level 60, with `object`) when the thread
// has an active context. The first failure.
[[nodiscard]] HRESULT GenerateValueView(const ViewUseCase& use_case,
                                        const JuxLib::CJuxValue& object,
                                        const JuxLib::CJuxValue& second_object,
                                        const WytGuiBase::AnsiStr& first_text,
                                        const WytGuiBase::AnsiStr& second_text,
                                        const JuxLib::CJuxValue& values);

// The value-view use case called on `called` for the request `adapter`
// serves: GenerateValueView of `object` with the value view
// JUX.1.1001.1.32495 and the use case's further arguments.
[[nodiscard]] HRESULT GetValueViewCall(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& called, APPControl* adapter,
                                       const JuxLib::CJuxValue& object,
                                       const JuxLib::CJuxValue& second_object,
                                       std::string_view first_text, std::string_view second_text,
                                       const JuxLib::CJuxValue& values);
