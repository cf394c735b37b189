// The order of a menu's entries: an entry whose ordering link (JUX.1.1.1.3669)
// names another entry of its list moves to that entry's place. The engine's
// menu walk and the controls' menu bar read a menu's entries through it.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// `list` with each entry that has an ordering link moved to the place of
// the entry of `list` it names. Each entry moves at most once per list
// length, so links that form a cycle end (traced) instead of moving
// forever. A list that links nothing comes back as it is, shared.
[[nodiscard]] JuxLib::CJuxValueArray ReorderByLinkAttribute(
    const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& list);
