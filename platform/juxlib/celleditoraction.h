// The kernel's answer to the question which editor a list cell is edited
// with in place, as a built-in action for every object; tests script other
// answers.
//
//   CPGetCellEditApplication (JUX.1.1001.1.439258, of OVTMOSKUI@1.1001)
//       1 the row's class, 2 the cell's attribute definition, 3 (optional)
//       the attribute path; the last parameter out: the editors the
//       attribute definition names in its attribute celleditor
//       (JUX.1.1001.1.439259), an object list; blank when its class does
//       not define it or it names none, so the cell is edited in the list.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionGetCellEditApplication = MakeId(1001, 439258);
inline constexpr ObjectId kCellEditorAttribute = MakeId(1001, 439259);

void RegisterCellEditorAction(ActionRegistry& registry);

}  // namespace JuxLib
