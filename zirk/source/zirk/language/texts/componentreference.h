// Texts that name a kernel object, as form layouts write them: an object
// address ("JUX.a.b.c.d") or a component reference ("COMP@1.1001:name",
// where "_" may stand for "@", "." and ":": "COMP_1_1001_name").
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

// The whole text has the form of a component reference.
bool IsComponentReference(std::string_view text);

// The object `text` names, by address when it begins "JUX.", else by
// component reference; blank when it names none or the object has no
// display names (JUX.1.1.1.147).
JuxLib::CJuxObject ResolveComponentReference(const JuxLib::CJuxTransaction& transaction,
                                             std::string_view text);
