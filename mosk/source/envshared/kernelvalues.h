// How the environment and portal libraries read a kernel value: whether it
// is present, true, and its status, by one set of rules for both.
//
//   present  a value list, or any other value except unset, blank (the error
//            value) and a counted reference without payload
//   true     an integer or enumeration other than 0, a true boolean; every
//            other kind is false
//   status   S_OK when present, OLE_E_BLANK when unset or a null reference,
//            the stored code of an error value
//   number   an integer or enumeration gives its number, a boolean 0 or 1,
//            anything else 0
// Lists are not looked through, except by ReadNumber, which reads the first
// element of a one-element list as the kernel's typed reads do.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

namespace EnvShared {

bool IsPresent(const JuxLib::CJuxValue& value);
bool IsTrue(const JuxLib::CJuxValue& value);
[[nodiscard]] HRESULT StatusOf(const JuxLib::CJuxValue& value);
std::int64_t ReadNumber(const JuxLib::CJuxValue& value);

}  // namespace EnvShared
