// The browser's direct call of a model method: a method that the model
// marks client-callable (modelfile.h, "clientCallable") runs on the current
// user with the browser's argument text as parameter 1, and the text it
// leaves in parameter 2 is the answer. Every other method, and a name that
// names none, is refused before anything runs.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>

namespace JuxLib {

// Runs the method `method` names (an address or a model reference) in
// `transaction`. E_ACCESSDENIED, with nothing run, for a method that is
// not client-callable; otherwise the method's result, `answer` its
// parameter 2 as text (empty when it left none).
HRESULT CallClientMethod(const CJuxTransaction& transaction, std::string_view method,
                         std::string_view argument, std::string& answer);

}  // namespace JuxLib
