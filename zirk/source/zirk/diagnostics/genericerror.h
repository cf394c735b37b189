// A generic error: a kernel error whose detail is for the administrator
// only. The user sees a text that names the error by its reference; the
// detail goes to the kernel event log under the error's component.
#pragma once

#include "juxlib/juxobject.h"
#include "juxlib/transaction.h"

#include <optional>
#include <string>

// When `error` is an error object whose boolean JUX.1.1.1.19649 is true:
// writes a kernel event-log record "Quorvane Ruzoz: <component>" with the
// name of its component (JUX.1.1.1.144, JUX.1.1.1.133) and "errorid:
// <reference> errtext: <text>" (none without a component), and answers the
// generic text JUX.1.1.1.19650 with the error's reference. Otherwise
// nothing is written and the answer is empty.
std::optional<std::string> GenericErrorText(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& error,
                                            const std::string& text);
