// An object's state display: the state number shown as a display effect,
// its font effect and, for users who see state names, the state's name from
// the kernel's display effects (JuxRef_DisplayEffects).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct StateDisplay {
  std::int32_t state = 0;        // JuxRef_objstatenumber, 0 when none
  std::int32_t font_effect = 0;  // JuxRef_objfonteffect, 0 when none
  JuxLib::CJuxString name;       // blank unless the state is positive and named
};

// The state display of `object` read in `transaction`. The name is looked
// up only for a positive state and when the user environment shows state
// names; the first display effect with the state's number gives it.
StateDisplay ReadStateDisplay(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object);
