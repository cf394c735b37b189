// The password of a protected public page, as the visitor supplies it.
//
// The password page posts its form with the header X-OVT-PUBLICAUTH set to
// a true text; the password is then the posted field "f0_0". Files posted
// along are removed at once: a public page never keeps uploads. Without a
// posted password, the one kept in the protected cookie
// "ovt-public-password" counts.
#pragma once

#include "gate/protectedcookie.h"
#include "host/wsinout.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kPublicPasswordCookie = "ovt-public-password";

// The password, empty when none was supplied; `fromCookie` tells whether
// the cookie (read through `cookies`, the request's) was consulted.
std::string ReadPublicPassword(IWSInOut& channel, ProtectedCookieReader& cookies,
                               bool& from_cookie);
