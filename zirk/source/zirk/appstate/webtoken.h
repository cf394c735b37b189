// The bearer token of the state service: a JSON Web Token that names the
// user on whose behalf the engine calls, signed with HMAC-SHA-256 under the
// key the engine shares with the service. The token form and how the
// service checks it are in platform/statesvc/PROTOCOL.md.
//
// Header: {"alg": "HS256", "typ": "JWT"} exactly as written here.
// Claims, entered in this order into a kernel dictionary that the current
// user's action JUX.1.1001.1.145737 serialises:
//   "sub"  the string JUX.1.1.1.1247 of the user's aggregate JUX.1.1.1.1250,
//          the text "null" when there is none or it is empty
//   "iss"  what the user's action JUX.1.1001.1.154329 answers (the server's
//          own web address)
//   "iat"  the time of issue, seconds since 1970-01-01 UTC
//   "exp"  "iat" + kWebTokenLifetimeSeconds
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <string>

namespace JuxLib {
class CJuxTransaction;
}  // namespace JuxLib

// The setting naming the key file (read once per process): a file whose
// whole content, at least 32 bytes, is the key.
inline constexpr const char* kStateServiceKeyFileSetting = "OVT_STATESVC_KEY_FILE";

// Long enough for every call of one request, short enough that a token that
// leaks is of little use.
inline constexpr std::int64_t kWebTokenLifetimeSeconds = 300;

// Builds the token for the current user; every kernel read and action runs
// in `transaction`.
//   S_OK     `token` holds the token
//   S_FALSE  there is no current user or the issuer is empty: nobody to name,
//            `token` is empty
//   failure  no token may be issued: the issuer action failed, the key file
//            is not named, missing, unreadable or too short, or the claims
//            could not be entered or serialised (also when the serialisation
//            failed after writing a text); the reason goes out as an engine
//            error and `token` is empty
[[nodiscard]] HRESULT BuildWebToken(const JuxLib::CJuxTransaction& transaction, std::string& token);
