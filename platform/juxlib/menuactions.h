// The kernel's answers to the menu builders' questions about the user and
// the client, as built-in actions for every object; tests script other
// answers.
//
//   GetClientClipboard (JUX.1.1001.1.156495)  1 out: whether the client keeps
//       the clipboard itself; false.
//   GetClientFlags (JUX.1.1001.1.156487)  1 out: not used (blank), 2 out: the
//       client's flags ("IsMobilePhone", ...) as a dictionary; an empty one.
//   ReadUserValue (JUX.1.1001.1.38526)  1 out: the value, 2 its name, 3 and 4
//       not used: the entry of that name in the current user's settings
//       (kUserSettingsAttribute of the user environment, as
//       usersettingsactions.h keeps them); blank without a user
//       environment, a name or such an entry.
//   GetDynamicMenuTexts (JUX.1.1001.1.66635)  called on a task pane's
//       parent: 1 the task mode reference, 2 the first selected object, 3
//       to 7 out (4 the texts of the dynamic sub-menu); the model names no
//       texts, so the outputs stay as they are.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionGetClientClipboard = MakeId(1001, 156495);
inline constexpr ObjectId kActionGetClientFlags = MakeId(1001, 156487);
inline constexpr ObjectId kActionReadUserValue = MakeId(1001, 38526);
inline constexpr ObjectId kActionGetDynamicMenuTexts = MakeId(1001, 66635);

void RegisterMenuActions(ActionRegistry& registry);

}  // namespace JuxLib
