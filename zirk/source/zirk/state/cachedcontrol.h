// A control definition as the built-in and custom control caches keep it,
// in the least form their lookup (state/findorbuildcachedcontrol.h) needs:
// what identifies it, and the callers that must not reuse it. The view
// tree completes it with the controls it creates.
#pragma once

#include "h/juxvalue.h"

#include <optional>
#include <string>
#include <vector>

// What a caller asks for, and what a kept definition was built for.
struct CachedControlKey {
  // The definition object; its id holds domain, store and object number.
  JuxLib::CJuxObject definition;
  JuxLib::CJuxObject second_object;
  std::optional<std::string> first_text;
  std::optional<std::string> second_text;
  JuxLib::CJuxValue dictionary;
};

struct CachedControlDefinition {
  CachedControlKey key;
  // The definition's change date (JUX.1.1.1.92) when it was built.
  JuxLib::CJuxValue changed;
  // Callers that must not reuse the definition.
  std::vector<const void*> markers;
};
