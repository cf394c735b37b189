// The arguments an application is run with, given as text «a=1&c=x%20y»:
// each part "name=value" becomes the entry `name`; a part without "=" is
// passed over and a later part of the same name replaces an earlier one.
// The URL-unescaped value is evaluated as a step-language expression in the
// transaction; the entry is its value list, or, when the evaluation fails,
// the raw text as a string (blank for an empty text).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// A new dictionary of the arguments in `text`.
JuxLib::CJuxDictionary ParseArgumentText(const JuxLib::CJuxTransaction& transaction,
                                         std::string_view text);
