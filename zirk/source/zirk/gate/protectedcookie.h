// Protected cookies: values that the browser keeps but can neither read nor
// change, bound to the client's address and to the moment they were
// written. The plain text is three lines, each ended by a line feed:
//   <client address as GetTrustedRemoteAddress answers it>
//   <time of writing, ISO 8601 universal time>
//   <value>
// enciphered with authenticated encryption (EncryptPublicCookie) bound to
// the cookie's name, so that a changed byte or a value moved to another
// cookie makes the cookie unreadable. The header carries no expiry;
// the reader enforces the lifetime of the cookie settings.
//   name=<protected value>; Path=<path>[; Secure][; SameSite=<mode>]; HttpOnly
#pragma once

#include "host/wsinout.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"

#include <cstdint>
#include <string>
#include <string_view>

// The plain text of a protected value.
std::string ProtectedCookieText(std::string_view address, const WytGuiBase::DateTime& written,
                                std::string_view value);

// The value line of a plain text that passes the checks: written for
// `address` (not empty), at a valid time not later than `now` and, with a
// positive lifetime, less than `lifetimeMinutes` before `now`. Empty
// otherwise, also when the text has no value line.
std::string CheckProtectedCookieText(std::string_view text, std::string_view address,
                                     const WytGuiBase::DateTime& now,
                                     std::int64_t lifetime_minutes);

// The value of the protected cookie `name` that the request sends, or the
// empty text when it is absent, unreadable, from another or an unreadable
// address, written in the future or expired. Only the first cookie of that name counts.
std::string ReadProtectedCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                                const WytGuiBase::DateTime& now, std::string_view name);

// Adds the "Set-Cookie" header of a protected cookie through the channel;
// nothing when the value cannot be enciphered (no key configured), when the
// client's address cannot be read, or when it holds a line feed, which the
// value line cannot carry.
void WritePublicPasswordCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                               std::string_view path, const WytGuiBase::DateTime& now,
                               std::string_view name, std::string_view value);
