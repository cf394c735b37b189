// The menus of the menu code, as list lines ask for them. Least form until
// the menus are built: the menu of every argument record is empty.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>

struct ArgumentRecord;
struct ViewProcessContext;

// Builds into `menu` the menu that `record` asks for, with `switches`;
// `list` and `values` take the entries' further values.
// (viewtree/lists/menu.cpp)
[[nodiscard]] HRESULT GetMenu(ViewProcessContext& context,
                              const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxDictionary* menu, const ArgumentRecord& record,
                              std::uint32_t switches, JuxLib::CJuxValueArray* list,
                              JuxLib::CJuxValue* values);
