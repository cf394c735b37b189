// The ready-built action menu of an object, placed into a control's output:
// the control describes the menu in an option string, the engine's menu
// action answers the entries as a menu dictionary, and they are written as
// Menu and MenuEntry elements on the control's element stack.
//
//   WriteObjectMenuActions(context.GetContextNumber(), context.GetTransaction(), context,
//                          menu, context.GetCurrentObject(), view,
//                          (context.GetFlags() & kFlagExplore) != 0);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>

class UICtx;

// The option string of the menu action for `menu`: "[menu:<address>]",
// "[widgettask:1]", "[explore:1]" when `explore`, then the nine
// ";"-separated fields of the menu argument record with the address of
// `current` in field 2 and of `second` in field 4 (empty for an object
// without address).
std::string ObjectMenuOptions(const JuxLib::CJuxValue& menu, const JuxLib::CJuxValue& current,
                              const JuxLib::CJuxValue& second, bool explore);

// Asks the menu action on the current user (in `transaction`) for the menu
// of ObjectMenuOptions and writes it into `context`'s output as a Menu
// element holding the entries. A failing action writes nothing; the first
// failing step ends the writing and is returned. `requester` is not used.
[[nodiscard]] HRESULT WriteObjectMenuActions(const std::int32_t* requester,
                                             const JuxLib::CJuxTransaction& transaction,
                                             UICtx& context, const JuxLib::CJuxValue& menu,
                                             const JuxLib::CJuxValue& current,
                                             const JuxLib::CJuxValue& second, bool explore);
