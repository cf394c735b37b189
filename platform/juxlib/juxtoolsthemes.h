// The kernel's theme actions, built in:
//
//   ListAllThemes (JUX.1.1001.1.156525), called on a user (or any object)
//       with one out parameter: every theme (class JUX.1.1001.1.32489 and
//       derived classes) that the calling user may read, in id order; an
//       empty list when the model has no theme class.
//   GetThemeColors (JUX.1.1001.1.156469), called on any object with one out
//       parameter: the theme whose colours apply, by default the current
//       user environment's theme (JUX.1.1001.1.116520); blank when it names
//       none.
#pragma once

#include "juxlib/address.h"

namespace JuxLib {
class ActionRegistry;
}

namespace JuxTools {

inline constexpr JuxLib::ObjectId kActionListAllThemes = JuxLib::MakeId(1001, 156525);
inline constexpr JuxLib::ObjectId kThemeClass = JuxLib::MakeId(1001, 32489);
inline constexpr JuxLib::ObjectId kActionGetThemeColors = JuxLib::MakeId(1001, 156469);
inline constexpr JuxLib::ObjectId kEnvironmentTheme = JuxLib::MakeId(1001, 116520);

void RegisterThemeActions(JuxLib::ActionRegistry& registry);

}  // namespace JuxTools
