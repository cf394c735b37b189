// Test support: running an action as the kernel runs a use case, with every
// argument passed by reference, so that what it answers comes back in place.
#pragma once

#include "juxlib/juxobject.h"

#include <cstdint>
#include <vector>

namespace JuxLib::Testing {

inline HRESULT CallWithArguments(const CJuxObject& target, const CJuxTransaction& transaction,
                                 const CJuxObject& action, std::vector<CJuxValue>& arguments) {
  std::vector<CJuxValue*> pointers;
  for (CJuxValue& argument : arguments) pointers.push_back(&argument);
  const auto count = static_cast<std::uint32_t>(pointers.size());
  const std::uint32_t all = count >= 32 ? ~0u : (1u << count) - 1;
  return target.CallActionEx(transaction, action, count, all, pointers.data());
}

}  // namespace JuxLib::Testing
