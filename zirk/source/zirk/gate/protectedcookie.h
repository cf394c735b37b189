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

#include "gate/cookiesettings.h"
#include "host/wsinout.h"
#include "input/hosttext.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"

#include <cstdint>
#include <optional>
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

// The protected cookies one request sends. Its Cookie header, the client's
// address and the cookie settings are read once, on the first read that
// needs them, for every cookie asked for.
class ProtectedCookieReader {
 public:
  ProtectedCookieReader(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                        const WytGuiBase::DateTime& now)
      : transaction_(transaction), channel_(channel), now_(now) {}
  ProtectedCookieReader(const ProtectedCookieReader&) = delete;
  ProtectedCookieReader& operator=(const ProtectedCookieReader&) = delete;

  // The value of the protected cookie `name`, or the empty text when it is
  // absent, unreadable, from another or an unreadable address, written in
  // the future or expired. Only the first cookie of that name counts.
  std::string Read(std::string_view name);

 private:
  // The client's address; none when it cannot be read, and no cookie is
  // bound to an unknown client, nor taken from one.
  const std::optional<std::string>& ClientAddress();
  const CookieSettings& Settings();

  const JuxLib::CJuxTransaction& transaction_;
  IWSInOut& channel_;
  const WytGuiBase::DateTime now_;
  std::optional<ServerVariableBytes> cookies_;
  std::optional<std::optional<std::string>> address_;
  std::optional<CookieSettings> settings_;
};

// One cookie of the request, as ProtectedCookieReader::Read.
std::string ReadProtectedCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                                const WytGuiBase::DateTime& now, std::string_view name);

// Adds the "Set-Cookie" header of a protected cookie through the channel;
// nothing when the value cannot be enciphered (no key configured), when the
// client's address cannot be read, or when it holds a line feed, which the
// value line cannot carry.
void WritePublicPasswordCookie(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                               std::string_view path, const WytGuiBase::DateTime& now,
                               std::string_view name, std::string_view value);
