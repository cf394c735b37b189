// The languages that stand for the current user: the user's language, the
// languages its chain falls back to, and the installation's default
// language. Kept per user language for the process.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

namespace RAZLang {

// The language marked as default (JUXSYSTEM@1.1:langdefault), searched once
// per process in the first caller's transaction; blank when none is.
JuxLib::CJuxObject GetDefaultLanguage(const JuxLib::CJuxTransaction& transaction);

// With `single`, the user language alone as a one-element list; else the
// user language, its chain and the default language (unless the chain holds
// it already), empty for a user without a language. The lists live as long
// as the process.
const JuxLib::CJuxValue& GetLanguages(const JuxLib::CJuxTransaction& transaction, bool single);

}  // namespace RAZLang

// The language chain of `language`: the language, then the one in its
// JUX.1.1.1.4710, and so on, up to an unset value or the first language met
// again (a chain the model closes into a circle ends there). Empty for an
// unset language.
JuxLib::CJuxValueArray GetLanguageChain(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& language);
