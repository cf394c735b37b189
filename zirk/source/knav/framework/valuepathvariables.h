// The value path of a field as the kernel's actions read it while they
// answer for the field: the attribute definitions of the path in
// transaction variable 15 of JUX.1.1.1.8 and their indices in variable 16.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Sets both variables in `transaction` (empty lists clear them); the first
// failure.
[[nodiscard]] HRESULT SetValuePathVariables(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxValue& definitions,
                                            const JuxLib::CJuxValue& indices);
