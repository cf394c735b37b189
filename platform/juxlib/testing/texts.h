// Test support: the texts of kernel strings, to compare with expected ones;
// any value counts as a list, as the kernel counts it.
#pragma once

#include "h/juxvaluearray.h"

#include <string>
#include <vector>

namespace JuxLib::Testing {

// The characters of a string value (empty for any other).
inline std::string Chars(const CJuxValue& value) { return CJuxString::GetChars(value); }

inline std::vector<std::string> Texts(const CJuxValue& list) {
  std::vector<std::string> texts;
  for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
       ++value) {
    texts.emplace_back(CJuxString::GetChars(*value));
  }
  return texts;
}

}  // namespace JuxLib::Testing
