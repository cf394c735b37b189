// An object's state display: the state number shown as a display effect,
// its font effect and, for users who see state names, the state's name from
// the kernel's display effects (JuxRef_DisplayEffects).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

struct StateDisplay {
  std::int32_t state = 0;        // JuxRef_objstatenumber, 0 when none
  std::int32_t font_effect = 0;  // JuxRef_objfonteffect, 0 when none
  JuxLib::CJuxString name;       // blank unless the state is positive and named
};

// The names of the states as the user sees them, read on first use and
// kept: a list writes many rows of one request, whose user and model stay.
class StateNames {
 public:
  // The name of the first display effect numbered `state`; blank when none
  // has it or the user environment shows no state names.
  JuxLib::CJuxString Find(const JuxLib::CJuxTransaction& transaction, std::int32_t state);

 private:
  // Empty when the user sees no names.
  std::optional<std::vector<std::pair<std::int64_t, JuxLib::CJuxString>>> names_;
};

// The state display of `object` read in `transaction`; the name only for a
// positive state.
StateDisplay ReadStateDisplay(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object, StateNames& names);
