// The use case with which the platform's applications log an error as a
// telemetry event (LogError) of the engine: called on an error message
// object, the event carries the object's identity, parameter 1 (the error
// text) and the object's reference; called on any other object, identity 0
// and the text, and nothing at all when the text is empty. Always S_OK.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"

#include <cstdint>

OVT_EXPORT_NODISCARD HRESULT OVTZIRKLogError(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);

// The LogError event: the error message's identity (0 for none), the text
// and, when given, the error message's reference.
void SendLogError(std::int64_t error_message, const char* text, const char* reference);
