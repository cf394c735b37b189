// The text and icon of a search operator in a field's operator menu.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <cstdint>

struct OperatorMenu;

// The text of operator `number` (1 to 16) and the address of its symbol for
// the menu's type label; E_FAIL for another number.
[[nodiscard]] HRESULT QueryOperatorText(const OperatorMenu& menu, std::int32_t number,
                                        WytGuiBase::AnsiStr* text, WytGuiBase::AnsiStr* icon);
