// The keys a menu or a view has handed out already, as one text of keys.
#pragma once

#include "wytgui/ansistr.h"

// Whether `key` may still be taken: not one of the umlauts "Ä", "Ü" and
// "Ö" and not contained in `used_keys`; a taken key is appended to them.
// Without `used_keys` only the umlauts are refused; an empty key is
// taken and adds nothing. (viewtree/branches/takeaccesskey.cpp)
bool TakeAccessKey(WytGuiBase::AnsiStr* used_keys, const WytGuiBase::AnsiStr& key);
