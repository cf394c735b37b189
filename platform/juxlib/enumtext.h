// The display text of an enumeration value, as the kernel's CJuxEnum::GetStr
// answers it: the names (Meta::kEnumNames) of the type's entry whose value
// (Meta::kEnumValue) is the given one, in the current user's language
// (else the language the store picks). Empty when the type has no such
// entry.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxLib {

CJuxString GetEnumStr(const CJuxTransaction& transaction, const CJuxObject& enumeration_type,
                      std::int64_t value);

}  // namespace JuxLib
