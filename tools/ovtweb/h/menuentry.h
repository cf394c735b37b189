// Writing menu entry dictionaries as the MenuEntry elements of a menu
// context. A menu entry dictionary holds the keys the menu builders set
// ("menutext", "menutype", "callback", "actapp", ...) and, for a sub-menu,
// its entries under "menuentries".
//
//   menu.BeginMenu(WytGuiBase::AnsiStr());
//   ReadMenuEntries(menu, root, false, WytGuiBase::AnsiStr(), 0);
//   menu.PopElement(nullptr, true);
//
// Keys that are missing or hold another kind of value read as the empty
// text, 0 or false.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "wytgui/ansistr.h"

#include <cstdint>

class CMenuCtx;

// Writes one closed MenuEntry from `entry`. With a non-empty
// `callback_template` the entry's callback is the template with every
// "menuobject" replaced by the address of the entry's "menuobject". An
// entry with a callback is written in the short form (with `branch_id`
// when not 0), one without in the full form of an application entry with
// `activities` (a list of activity aggregates, may be empty). A type below
// 1 is written as 2. The write's result.
[[nodiscard]] HRESULT WriteMenuEntry(CMenuCtx& menu, const JuxLib::CJuxDictionary& entry,
                                     const WytGuiBase::AnsiStr& callback_template,
                                     std::int32_t branch_id, const JuxLib::CJuxValue& activities);

// Writes the entries under "menuentries" of `menu_entry` in order: type 1
// as an open sub-menu with its own entries, closed with its "condition";
// type 3 as a separator; any other through WriteMenuEntry. The dictionary's
// "menutext" opens the sub-menu when `is_sub_menu`, else it becomes the text
// of the element that is open. The first failure stops the walk and is
// returned; elements opened before it may stay open.
[[nodiscard]] HRESULT ReadMenuEntries(CMenuCtx& menu, const JuxLib::CJuxDictionary& menu_entry,
                                      bool is_sub_menu,
                                      const WytGuiBase::AnsiStr& callback_template,
                                      std::int32_t branch_id);
