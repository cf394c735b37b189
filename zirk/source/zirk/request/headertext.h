// What the engine lets into a response header: a text from a request or the
// model must never end the header or start another.
#pragma once

#include <string_view>

// A non-empty HTTP token.
bool IsHeaderName(std::string_view name);
// No CR, LF or NUL.
bool IsHeaderText(std::string_view value);
