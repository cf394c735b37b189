// The argument text of a request: the arguments ("cx", "xx", "ux", "tt",
// "gx", "px", "sx", "cs", "xhr", "pt") that the page repeats in the URLs it
// builds, each as "&name=value" with the value URL-escaped.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <string>
#include <string_view>

// Appends "&name=" and the URL-escaped `value`.
void AppendArgument(WytGuiBase::AnsiStr& argument_text, std::string_view name,
                    std::string_view value);

// The "cx" text of a user that sent none: 16 characters of letters, digits,
// '.' and '-', the same for every request of the user. Three words of the
// user's address JUX.w.x.y.z (x, y, z) mixed by one round of Bob Jenkins'
// 96-bit mix, written as sixteen 6-bit groups, lowest first.
std::string UserContextText(const JuxLib::CJuxObject& user);
