// Test support: the texts of a kernel list of strings, to compare with
// expected ones; any value counts as a list, as the kernel counts it.
#pragma once

#include "h/juxvaluearray.h"

#include <string>
#include <vector>

namespace JuxLib::Testing {

inline std::vector<std::string> Texts(const CJuxValue& list) {
  std::vector<std::string> texts;
  for (const CJuxValue* value = CJuxValueArray::GetData(list); value != ValueArrayEnd(list);
       ++value) {
    texts.emplace_back(CJuxString::GetChars(*value));
  }
  return texts;
}

}  // namespace JuxLib::Testing
