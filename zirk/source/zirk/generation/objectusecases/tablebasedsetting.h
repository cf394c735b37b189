// The user's saved "tablebased" choice of a list, carried into the list's
// settings. The choice lives in the user environment's settings dictionary
// (JUX.1.1001.1.32523), nested under the first, second and third key.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Sets "tablebased" in `settings` to the saved boolean when every level
// and the entry are there; otherwise, or when `settings` is no dictionary,
// nothing changes. Always S_OK.
[[nodiscard]] HRESULT CopyTableBasedSetting(const JuxLib::CJuxTransaction& transaction,
                                            JuxLib::CJuxValue& settings, const char* third_key,
                                            const char* second_key, const char* first_key);
