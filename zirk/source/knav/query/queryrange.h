// The operator a search field's operator list posts: its code as decimal
// text. The number, text and object readers read it through this.
#pragma once

#include "com/hresult.h"
#include "query/queryoperator.h"

// A whole decimal number 1 to 16 goes into `op`; S_OK. A null text is
// E_FAIL; any other text ("0", "17", "x", "") is reported with the text
// ("cannot read query range value \"x\"") and answers the report's
// failure. `op` changes only on success.
[[nodiscard]] HRESULT ReadQueryRange(const char* text, QueryOperator& op);
