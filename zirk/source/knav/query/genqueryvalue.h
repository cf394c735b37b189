// How a search term writes the input of one value without knowing the
// field's class: each value control answers with its own edit input. Class
// internal: no interface id, never handed across the library.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

class IGenQueryValue {
 public:
  // Writes the edit input of `value` into the open element. The flags tell
  // whether the value is the lower or the upper bound of a range; only
  // inputs that show bounds differently look at them.
  virtual HRESULT GenQueryValue(const JuxLib::CJuxValue& value, std::int32_t lower_bound,
                                std::int32_t upper_bound) = 0;

 protected:
  ~IGenQueryValue() = default;
};
