// The entry of a list of keyed aggregates that best fits a wanted key, as
// the multilingual name control picks the text for the user's language.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>

// Over `entries` (aggregates keyed by their object JUX.1.1.1.75), in order:
// the first whose key is `wanted`; else the one whose key stands earliest
// in `preferred` (the first entry winning a tie); else the first whose key
// has the boolean JUX.1.1.1.129 set in `transaction`; else -1.
std::int32_t FindPreferredEntry(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxValue& wanted,
                                const JuxLib::CJuxValueArray& preferred,
                                const JuxLib::CJuxValue& entries);
