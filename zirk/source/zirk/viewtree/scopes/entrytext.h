// The text a view or item shows for one of its property entries (the focus
// text, the entry texts of a flat view).
#pragma once

#include "h/juxvalue.h"

struct ItemProperty;

// The entry's evaluated value when its expression is parsed, else its text
// as a string (blank when empty); blank without an entry.
// (viewtree/scopes/entrytext.cpp)
JuxLib::CJuxValue GetEntryText(const ItemProperty* entry);
