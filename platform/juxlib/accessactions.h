// The kernel's access-type query, as a built-in action for every user:
//
//   KeepHeldAccessTypes (JUX.1.1.1.4036)   1 the object, 2 the kind of
//       check (an enumeration), 3 in/out the access types (rights) to ask
//       about; leaves in parameter 3 those the receiving user holds on the
//       object, in their order; 4 out, left as it is. The stand-in knows
//       one kind of check, the grants of the store (store.h), so parameter
//       2 chooses nothing.
//
// A receiver that is no user, or an object that is not set, holds none of
// the types: the list comes back empty.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionKeepHeldAccessTypes = MakeId(1, 4036);

void RegisterAccessActions(ActionRegistry& registry);

}  // namespace JuxLib
