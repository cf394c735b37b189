// Compact JSON Web Signatures (RFC 7515) with HMAC-SHA-256 ("HS256"): the
// signed form of JSON Web Tokens.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

namespace WytOssSec {

// base64url (no padding) of `header` and of `payload`, joined by ".", then
// "." and the base64url tag of HMAC-SHA-256 under `key` over those two
// parts. The header is taken as given: it must name the algorithm "HS256".
HRESULT SignCompactHs256(std::string_view header, std::string_view payload, std::string_view key,
                         std::string& token);

}  // namespace WytOssSec
