// Cookies that a browser sends, as the engine looks them up in the server
// variable HTTP_COOKIE.
#pragma once

#include <string>
#include <string_view>

// The value of the first cookie `name`: the header is cut into tokens at
// every " ", ":" and ";", and the first token that begins with `name` and
// "=" holds the value after them. False, with `value` empty, when no token
// does; a name that stands only inside another token does not count.
bool FindCookieValue(std::string_view cookies, std::string_view name, std::string& value);
