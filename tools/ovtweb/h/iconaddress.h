// The icon of a row's icon cell.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

// The address text of the icon of `object` (its own, else its class's),
// or of the empty object JUX.1.1.1.16330 for an object without one; empty
// for a value that is no object. (h/iconaddress.cpp)
WytGuiBase::AnsiStr GetIconAddress(const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxTransaction& transaction);
