// Keeping an expression application's state out of a dictionary while
// something else reads it.
#pragma once

#include "h/juxvalue.h"

// The entry under which an expression application keeps its state
// dictionary in its application dictionary.
inline constexpr const char* kExpressionStateKey = "zirkexpr_statedictionary";

// Takes the entry kExpressionStateKey out of a dictionary for the
// guard's life and puts it back at its end, so that the view processing
// cannot read, copy or save the expression's state through the dictionary.
// A dictionary without such a state dictionary is left alone.
class StateDictionaryGuard {
 public:
  explicit StateDictionaryGuard(const JuxLib::CJuxValue& dictionary);
  ~StateDictionaryGuard();
  StateDictionaryGuard(const StateDictionaryGuard&) = delete;
  StateDictionaryGuard& operator=(const StateDictionaryGuard&) = delete;

 private:
  JuxLib::CJuxDictionary dictionary_;
  JuxLib::CJuxDictionary state_;
};
