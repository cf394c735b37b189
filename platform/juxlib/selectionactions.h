// The kernel's default answers to the questions a pick list asks of an
// object attribute, and its ordering of a list of aggregates, as built-in
// actions for every object:
//
//   SelectableObjects (JUX.1.1.1.5890)      called on the field's target
//       with 1 the attribute definition, 2 an enumeration (2 for a pick),
//       3 a limit (none when not above 0), 4 out the list, 5 to 9 not read:
//       the objects of the attribute's type when that type is a class
//       (derived classes' included, in id order) that the current user may
//       read; an empty list for any other type. No attribute definition
//       fails with Meta::kErrNoAttribute.
//   FilterSelectableObjects (JUX.1.1.1.4037) 1 the attribute, 2 the
//       enumeration, 3 in/out the list, 4 out, 5 to 8 not read: keeps the
//       objects of the list that exist and that the user may read, in order.
//   OrderByProperty (JUX.1.1.1.3937)        1 in/out a list of aggregates,
//       2 true for ascending, 3 a one-element list naming the property, 4,
//       6 and 7 not read, 5 out an empty list: orders the aggregates by the
//       property's text (ASCII letter case ignored, stable); values that are
//       no aggregates order by the empty text.
// Tests script each of them to refuse (ActionRegistry::Script).
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionSelectableObjects = MakeId(1, 5890);
inline constexpr ObjectId kActionFilterSelectableObjects = MakeId(1, 4037);
inline constexpr ObjectId kActionOrderByProperty = MakeId(1, 3937);

void RegisterSelectionActions(ActionRegistry& registry);

}  // namespace JuxLib
