// The attribute values the list writer controls make of their arguments:
// a null or empty text is not written, integers always are.
#pragma once

#include "com/hresult.h"
#include "h/contract/rpcservices.h"
#include "h/elementvalue.h"

#include <cstdint>

namespace ListWriterArguments {

inline ElementValue Text(const char* text) {
  return text != nullptr && *text != '\0' ? ElementValue::Text(text) : ElementValue();
}

inline ElementValue Int(std::int32_t number) { return ElementValue::Int32(number); }

inline bool IsAbsent(const ElementValue& value) { return value.kind == ElementValue::kAbsent; }

// Closes the innermost element of `stack` with `text` as its content (none
// when null or empty); E_UNEXPECTED without a stack.
[[nodiscard]] inline HRESULT CloseWithText(IElementStackService* stack, const char* text) {
  if (stack == nullptr) return E_UNEXPECTED;
  const ElementValue content = Text(text);
  return stack->PopElement(IsAbsent(content) ? nullptr : &content, true);
}

}  // namespace ListWriterArguments
