// One call of a filter method of the kernel model: the method of the caller
// object for a definition, its parameters set by index and type, then run.
// The branch, display-item and item filter guards ask their questions so.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <initializer_list>

struct FilterParameter {
  std::uint32_t index;
  JuxLib::CJuxObject type;
  JuxLib::CJuxValue value;
};

// Runs the method with `parameters`; `method` holds the results. The first
// failure of finding the method, setting a parameter or the call.
[[nodiscard]] HRESULT CallFilterMethod(const JuxLib::CJuxObject& caller,
                                       const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& definition,
                                       std::initializer_list<FilterParameter> parameters,
                                       JuxLib::CJuxMethod* method);

// `value` as a one-element list.
JuxLib::CJuxValue OneElementList(const JuxLib::CJuxValue& value);
