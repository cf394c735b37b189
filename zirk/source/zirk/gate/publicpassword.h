// The password of a protected public page, as the visitor supplies it.
//
// The password page posts its form with the header X-OVT-PUBLICAUTH set to
// a true text; the password is then the posted field "f0_0". Files posted
// along are removed at once: a public page never keeps uploads. Without a
// posted password, the one kept in the protected cookie
// "ovt-public-password" counts.
#pragma once

#include "host/wsinout.h"
#include "juxlib/transaction.h"
#include "wytgui/datetime.h"

#include <string>
#include <string_view>

inline constexpr std::string_view kPublicPasswordCookie = "ovt-public-password";

// The password, empty when none was supplied; `fromCookie` tells whether
// the cookie was consulted.
std::string ReadPublicPassword(const JuxLib::CJuxTransaction& transaction, IWSInOut& channel,
                               const WytGuiBase::DateTime& now, bool& from_cookie);
