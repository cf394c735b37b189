// The one report of a failed session-token operation, in three places at
// once: the telemetry event 1111 "Authentication Token" with the message,
// the kernel's event log entry "Token validation failed" with an error
// record, and a kernel error as the use case's result. No token or secret is
// ever part of the message.
//
// The record's entries: "error" the message; "errormessage" the reference
// of the failed result's error object; "user" the user's address; "function"
// the operation ("TokenDecode", "GetUser", "SessionCheck", "SessionLogin",
// "SessionLogout"), each only when there is one.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>
#include <string_view>

// Reports `failed`, an operation's failed result; `message` empty takes the
// kernel's text of `failed`, `function` empty leaves the entry out, `user`
// blank likewise. A failure of the kernel's session error JUX.1.1.1.13067
// (no such session, or one that expired or ended) goes to telemetry only and
// answers JUX.1.1001.1.116747. Otherwise the entry is written, and the answer
// is `failed` when it carries an error object, JUX.1.1001.1.116747 when not.
[[nodiscard]] HRESULT ReportTokenError(std::string_view function, const JuxLib::CJuxObject& user,
                                       HRESULT failed, std::string message);

// The engine's own complaint `message` about a token of `function`, with no
// user and no kernel error behind it: JUX.1.1001.1.116747.
[[nodiscard]] HRESULT ReportTokenComplaint(std::string_view function, std::string message);
