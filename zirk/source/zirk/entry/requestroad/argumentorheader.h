// A request value that a client sends either as a query argument or as a
// header (the X-OVT-... headers of scripted clients).
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <string_view>

class CZIRKControl;

// `value` := the query argument `name`, else the server variable `header`
// (when given; at most 200 characters). S_OK when a value was found, S_FALSE
// when both are empty, or the failure of reading the query. With `argument_text` and a value found,
// "&name=value" (the value URL-escaped) is appended to it.
[[nodiscard]] HRESULT GetArgumentOrHeader(CZIRKControl& control, std::string_view name,
                                          const char* header, WytGuiBase::AnsiStr& value,
                                          WytGuiBase::AnsiStr* argument_text = nullptr);

// The server variable `name`, cut to 200 characters as the request entry
// reads its headers; empty when absent or unreadable.
WytGuiBase::AnsiStr ReadShortHeader(CZIRKControl& control, const char* name);
