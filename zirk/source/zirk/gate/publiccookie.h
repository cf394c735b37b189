// The cipher of public-access cookies: a protected value is the
// initialisation vector, "$" and the cipher text with its authentication
// tag (AES-256-GCM, a fresh vector for every value), both in URL-safe text
// that never holds "$". The key is the cipher key of the cookie settings,
// as key text; without one no value is made or read. Each value is bound to
// the name of its cookie: under another name it does not decipher.
#pragma once

#include "gate/cookiesettings.h"

#include <string>
#include <string_view>

// The protected value of `plain` for the cookie `name`; empty when there
// is no key or the cipher fails.
std::string EncryptPublicCookie(const CookieSettings& settings, std::string_view name,
                                std::string_view plain);

// The plain text of a protected value; empty when there is no key, the
// value lacks either part around its first "$", or it does not decipher
// (another key or cookie name, any changed byte).
std::string DecryptPublicCookie(const CookieSettings& settings, std::string_view name,
                                std::string_view value);
