// The stand-in's node built-ins: the methods a model binds for a tree
// control's "Action", which answer a node's children as node argument
// dictionaries in parameter 1 (a list of dictionaries). A model file binds
// one to a method for a class under its name (modelfile.h, "builtins"):
//
//   AttributeNodes   one dictionary {"ox": value} per object value of the
//                    binding's attribute on the node's object, in order;
//                    values that are no objects are left out
#pragma once

#include "juxlib/action.h"

#include <optional>
#include <string_view>

namespace JuxLib {

// The handler of the built-in `name` for `attribute`; nullopt for a name
// the stand-in does not know.
std::optional<ActionHandler> MakeNodeBuiltIn(std::string_view name, ObjectId attribute);

}  // namespace JuxLib
