// Plain cookies: a value sent unchanged that the browser drops after a
// number of minutes. The header reads, attributes in this order:
//   name=value; Expires=<now + minutes, RFC 1123>; Path=/[; Secure]
//   [; SameSite=<mode>]; HttpOnly
// The secure flag and SameSite mode come from the cookie settings as the
// settings object adjusts them. A client whose user agent holds
// "OVTAdobeCCExtension" always gets "; SameSite=None": it runs the pages in
// a frame of a foreign site.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>
#include <string_view>

class CZIRKControl;

// "; SameSite=None", "; SameSite=Lax" or "; SameSite=Strict" for the modes
// 1, 2 and any other; empty for 0.
std::string SameSiteAttribute(std::int64_t mode);

// The closing attributes of every cookie header this front writes:
// "[; Secure][; SameSite=<mode>]; HttpOnly".
std::string CookieSecurityAttributes(bool secure, std::int64_t same_site_mode);

// Adds the "Set-Cookie" header through the control. Answers the failure of
// reading the current time (no header then) or the result of adding the
// header. `settingsObject` is blank for no adjustment.
[[nodiscard]] HRESULT WriteSetCookie(const JuxLib::CJuxTransaction& transaction,
                                     CZIRKControl& control,
                                     const JuxLib::CJuxValue& settings_object, std::int64_t minutes,
                                     std::string_view name, std::string_view value);
