// The query state of a view processing context: the mode a posted view is
// read with and the query text a search view keeps.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

struct ViewProcessContext;

// Sets the context's query mode to `mode`; a dictionary whose "sys_query"
// entry is a text gives the context's query text, anything else (a blank
// value among them) leaves the text as it was.
// (viewcache/contextquerytext.cpp)
void SetContextQueryText(ViewProcessContext& context, std::uint8_t mode,
                         const JuxLib::CJuxValue& dictionary);
