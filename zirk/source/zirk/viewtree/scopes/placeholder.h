// The values of a template's placeholders ("&name"), looked up by name in
// the lists a template text record keeps.
#pragma once

#include "h/juxvaluearray.h"
#include "wytgui/ansistr.h"

// Looks `name` without its leading "&" up in `names` (strings, exact case,
// first match). Found at i: `text` is the string of values[i] (empty when
// it is no string), values[i] is appended to `collected` and `name` loses
// its "&". Not found: `text` is empty and `name` stays.
// (viewtree/scopes/placeholder.cpp)
void LookupPlaceholder(WytGuiBase::AnsiStr& text, WytGuiBase::AnsiStr& name,
                       const JuxLib::CJuxValueArray& values, const JuxLib::CJuxValueArray& names,
                       JuxLib::CJuxValueArray& collected);
