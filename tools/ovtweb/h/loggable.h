// Bearer-like values (state texts, state-service keys, tokens) never reach a
// log line or a telemetry event in the clear: only their length and a short
// digest, enough to tell whether two lines speak of the same value.
#pragma once

#include <string>
#include <string_view>

// "len=<bytes> h=<first 8 characters of the base64url SHA-256 of the value>",
// such as "len=5 h=LPJNul-w" for "hello".
std::string LoggableSecret(std::string_view value);
