// The posted text of a boolean input: "1" or "0", as the client sends it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

// An empty (or null) text makes `out` blank; "1" true, "0" false; S_OK.
// Any other text is refused (RefusePostedText) and `out` keeps its value.
HRESULT ParseBooleanText(const char* text, JuxLib::CJuxValue* out);
