// Reads of a configuration object that the caller names, in the caller's
// transaction, through the kernel's configuration actions (the request
// checks may be handed any configuration object; webconfig.h reads the
// default one).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// One value (action JUX.1.1001.1.66503): the read's result; `value` is
// blank when it failed.
[[nodiscard]] HRESULT ReadConfigValue(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& configuration,
                                      const JuxLib::CJuxObject& key, JuxLib::CJuxValue& value);

// A list (action JUX.1.1001.1.66507): the read's result; `list` is empty
// when it failed or the kernel answered none.
[[nodiscard]] HRESULT ReadConfigList(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& configuration,
                                     const JuxLib::CJuxObject& key, JuxLib::CJuxValue& list);
