// The stand-in's node built-ins: the methods a model binds for a tree
// control's "Action", which answer a node's children as node argument
// dictionaries in parameter 1 (a list of dictionaries). A model file binds
// one to a method for a class under its name (modelfile.h, "builtins"):
//
//   AttributeNodes   one dictionary {"ox": value} per object value of the
//                    binding's attribute on the node's object, in order;
//                    values that are no objects are left out
//
// and the built-ins the tree asks of every node, for every object:
//
//   MatchTreeNodeText (JUX.1.1001.1.439146)  1 out: true when the node's
//       text holds the search text (2), letters compared without their
//       case; the text is 3, else the name of the object in 4, else of the
//       target. An empty search text matches every node.
//   TestTreeOpenPath (JUX.1.1001.1.439145)  1 in and out the node's level
//       (from 1, left as it is), 2 the node's object, 3 its value object,
//       4 a path (breadcrumb entries, versionactions.h); 5 out: true when
//       the path's entry of that level names the node's object, 6 out: true
//       when that entry is also the path's last.
#pragma once

#include "juxlib/action.h"

#include <optional>
#include <string_view>

namespace JuxLib {

inline constexpr ObjectId kActionMatchTreeNodeText = MakeId(1001, 439146);
inline constexpr ObjectId kActionTestTreeOpenPath = MakeId(1001, 439145);

// The handler of the built-in `name` for `attribute`; nullopt for a name
// the stand-in does not know.
std::optional<ActionHandler> MakeNodeBuiltIn(std::string_view name, ObjectId attribute);

void RegisterNodeActions(ActionRegistry& registry);

}  // namespace JuxLib
