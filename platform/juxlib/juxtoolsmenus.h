// The kernel tools' answer to the menus: which commands a menu should not
// offer, and which menu a list attribute offers.
//
//   GetUnwantedHints(tx, menu, view, no_access, view_settings)
//       the initial unwanted hints of a menu in `view`: the enumeration
//       values the model gives the view in kViewUnwantedHints, in order; an
//       empty list when the view is no object or gives none. The menu
//       object and the two flags narrow nothing here.
//   GetMenu(tx, object, attribute, view, type)
//       the menu (an object) the model gives the attribute definition for
//       menus of `type`: type 0 (its menu bar) kAttributeMenu, type 3 (the
//       context menu of its rows) kAttributeRowMenu; blank for another type
//       or when the definition names none. The object and the view narrow
//       nothing here.
//   GetCommand(tx, object, second, menu_reference, command_reference)
//       the standard menu of `object` for the reference pair: the first menu
//       in kClassStandardMenus of the object's class, then of its base
//       classes (first bases first), whose kStandardMenuReference is
//       `menu_reference`; blank when none. The command reference and the
//       second object narrow nothing here.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

// An enumeration list of a view: the hints its menus start with.
inline constexpr JuxLib::ObjectId kViewUnwantedHints = JuxLib::MakeId(1, 3839);
// Object attributes of an attribute definition: its menus by type.
inline constexpr JuxLib::ObjectId kAttributeMenu = JuxLib::MakeId(1, 3840);
inline constexpr JuxLib::ObjectId kAttributeRowMenu = JuxLib::MakeId(1, 3841);
// Of a class: its standard menus, each naming the menu reference it
// answers.
inline constexpr JuxLib::ObjectId kClassStandardMenus = JuxLib::MakeId(1, 3842);
inline constexpr JuxLib::ObjectId kStandardMenuReference = JuxLib::MakeId(1, 3843);
inline constexpr std::int32_t kMenuTypeBar = 0;
inline constexpr std::int32_t kMenuTypeRows = 3;

JuxLib::CJuxValueArray GetUnwantedHints(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue& menu,
                                        const JuxLib::CJuxValue& view, bool no_access,
                                        bool view_settings);

JuxLib::CJuxObject GetMenu(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& attribute,
                           const JuxLib::CJuxValue& view, std::int32_t type);

JuxLib::CJuxObject GetCommand(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& second,
                              const JuxLib::CJuxObject& menu_reference,
                              const JuxLib::CJuxObject& command_reference);

}  // namespace JuxTools
