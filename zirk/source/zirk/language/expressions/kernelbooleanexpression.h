// Which condition texts are kernel expressions rather than step language.
#pragma once

#include <cstring>

// Whether `text` begins with "BOOLEAN(" (case counts); false for null.
inline bool IsKernelBooleanExpression(const char* text) {
  return text != nullptr && std::strncmp(text, "BOOLEAN(", 8) == 0;
}
