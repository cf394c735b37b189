// What the object value context reads of the engine and the kernel model
// for an object-valued field: whose value it is (framework/valueowner.h),
// how the field appears, how many objects a local search may bring and the
// timestamp an option carries.
#pragma once

#include "framework/valueowner.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "juxlib/uictx.h"

#include <cstdint>

// Output 5 of the appearance action on `owner` with `attribute` as its
// parameter 3; blank when the action gives nothing.
JuxLib::CJuxValue GetFieldAppearance(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxValue& owner,
                                     const JuxLib::CJuxValue& attribute);

// How many objects a local search may bring when the web configuration
// does not say otherwise.
inline constexpr std::int32_t kDefaultLocalObjectsLimit = 500;

// The web configuration's local-objects limit; 500 when it is missing or
// blank.
std::int32_t GetLocalObjectsLimit(const JuxLib::CJuxTransaction& transaction);

// Blank unless `appearance` is 2; then, when the object's state count
// ("co") is positive, the decimal text of the packed form of its
// look-changed date-time (0 when it has none); otherwise blank.
JuxLib::CJuxValue GetOptionTimestamp(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxValue& object,
                                     const JuxLib::CJuxValue& appearance);
