// Test support: the kernel tools' standard menus (juxlib/juxtoolsmenus.h) in
// a model under construction: every class may list standard menus, and the
// objects of `menu_class` may name the menu reference they answer.
#pragma once

#include "juxlib/juxtoolsmenus.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"

namespace JuxLib::Testing {

inline void AddStandardMenuAttributes(ModelBuilder& b, ObjectId menu_class) {
  b.Attribute(JuxTools::kClassStandardMenus, "classstandardmenus", Meta::kObjectAttribute, 0, true);
  b.Attribute(JuxTools::kStandardMenuReference, "standardmenureference", Meta::kObjectAttribute);
  b.AddClassAttributes(Meta::kObjectClass, {JuxTools::kClassStandardMenus});
  b.AddClassAttributes(menu_class, {JuxTools::kStandardMenuReference});
}

}  // namespace JuxLib::Testing
