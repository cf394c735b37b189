// The arguments an application is run with, given as text «a=1&c=x%20y»:
// each part "name=value" becomes the entry `name`; a part without "=" is
// passed over and a later part of the same name replaces an earlier one.
// The URL-unescaped value of model text (a parameter the application model
// gives) is evaluated as a step-language expression in the transaction; that
// of any other text, which a request may have given, is read as a literal
// only (input/literalreader.h). The entry is the value list, or, when the
// value does not read, the raw text as a string (blank for an empty text).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

enum class ArgumentSource {
  kRequest,  // literals only
  kModel,    // step-language expressions
};

// A new dictionary of the arguments in `text`.
JuxLib::CJuxDictionary ParseArgumentText(const JuxLib::CJuxTransaction& transaction,
                                         std::string_view text, ArgumentSource source);
