// The kernel model's count of a task's activities, the bubble on a task
// pane's entry, as a built-in action for every object; tests script other
// answers.
//
//   CPGetTaskBubbleCnt (JUX.1.1001.1.156602, of OVTMOSKUI@1.1001)
//       1 the shown object's class, 2 the entry's menu object; the last
//       parameter out: one activity (TaskActivity, JUX.1.1001.1.156601) of
//       the menu object whose count is what the menu object's expression
//       taskbubblecount (JUX.1.1001.1.156600) answers on the target, as
//       text; blank when the menu object gives no such expression or its
//       answer is no number.
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionGetTaskBubbleCount = MakeId(1001, 156602);
inline constexpr ObjectId kTaskBubbleCountAttribute = MakeId(1001, 156600);
inline constexpr ObjectId kTaskActivityType = MakeId(1001, 156601);
inline constexpr ObjectId kActivityObjectAttribute = MakeId(1001, 156292);
inline constexpr ObjectId kActivityCountAttribute = MakeId(1001, 156293);

void RegisterTaskBubbleAction(ActionRegistry& registry);

}  // namespace JuxLib
