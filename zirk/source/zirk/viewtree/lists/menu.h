// The context menus of list lines, as the list views ask the menu code for
// them (menus/listmenu.cpp builds them with the menu use case's GetMenu).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct ArgumentRecord;
struct ViewProcessContext;

// The bits of a list's menu switch word (ValueListContext::menu_switches):
// the modes of the menu use case, one bit each.
enum MenuSwitch : std::uint32_t {
  kMenuSwitchExplore = 1u << 0,
  kMenuSwitchCreationAllowed = 1u << 1,
  kMenuSwitchTask = 1u << 2,
  kMenuSwitchWeighted = 1u << 3,
  kMenuSwitchContextMenu = 1u << 4,
  kMenuSwitchSearch = 1u << 5,
  kMenuSwitchEditObjectPointer = 1u << 6,
  kMenuSwitchWidgetTask = 1u << 7,
};

// Builds into `menu` the menu that `record` asks for in the modes of
// `switches` (MenuSwitch bits); `list` receives the built entries and
// `values` the menu's dictionary. The record is left as it was.
[[nodiscard]] HRESULT GetMenu(ViewProcessContext& context,
                              const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxDictionary* menu, const ArgumentRecord& record,
                              std::uint32_t switches, JuxLib::CJuxValueArray* list,
                              JuxLib::CJuxValue* values);
