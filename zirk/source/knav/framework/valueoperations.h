// Small value operations the controls share.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string_view>

// Stores `number` as a float, bit for bit: inline when its 64-bit pattern
// fits 56 signed bits (0.0 does), else in a counted box (1.0 needs one),
// reusing the value's own box when it already holds an unshared float box.
void SetFloatValue(JuxLib::CJuxValue& value, double number);

// Makes `target` a handle of `source`'s transaction (status and
// implementation), holding a reference of its own.
void CopyTransaction(JuxLib::CJuxTransaction& target, const JuxLib::CJuxTransaction& source);

// The address text of the object `object` holds ("JUX.1.1001.1.87408"), or
// `fallback` when it holds none.
JuxLib::CJuxString GetObjectAddressOr(const JuxLib::CJuxValue& object, std::string_view fallback);

// What a value read as an entry or attribute says of itself: S_OK when it
// holds a value, the code an error value carries, else OLE_E_BLANK.
[[nodiscard]] HRESULT ValueStatus(const JuxLib::CJuxValue& value);
