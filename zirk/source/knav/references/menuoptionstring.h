// The option text of a weighted menu: what a menu bar or a list's row menus
// hand the engine's menu use case (the kernel's menu action on the current
// user) to say which menu they want and in which context.
//
//   "[weightedmenu:JUX.1.1.1.700][create:0];JUX.1.1.1.50;;JUX.1.1.1.60;;;0;;"
//
// The menu's kind prefix, then the option prefixes "[create:0]" (flag bit
// 17 clear: creation not offered), "[search:1]" (flag bit 21) and
// "[explore:1]" (flag bit 56), in this order, then the nine context fields
// joined as JoinKeyParts joins them: field 2 the current object's address,
// field 4 the given object's, field 7 "0" for a menu that is no edit menu,
// every other field empty.
#pragma once

#include "h/juxvalue.h"

#include <string>

class UICtx;

// The option text for `menu`: "[weightedmenu:" and its address and "]"
// when `menu` holds a value, else the literal "[weightedmenu:%s]" for a
// caller that fills in each menu's address itself. `object` gives field 4.
std::string BuildMenuOptionString(UICtx& context, const JuxLib::CJuxValue& object, bool edit,
                                  const JuxLib::CJuxValue& menu);
