// Choosing an access key for a caption that no configured key covers.
#pragma once

#include "wytgui/ansistr.h"

// The key for `caption`, whose markers are removed (GetAccessKeyMarker):
// the marked key when TakeAccessKey takes it; else the caption's first
// letter (a multi-byte character counts as one; "Ä", "Ü" and "Ö" never)
// that `used_keys` does not hold yet; else the first of "A" to "Z" they do
// not hold. The key is appended to `used_keys`. Without `used_keys` the
// caption's first letter, or none. Empty when every choice is used.
// (viewtree/branches/chooseaccesskey.cpp)
WytGuiBase::AnsiStr ChooseAccessKey(WytGuiBase::AnsiStr& caption, WytGuiBase::AnsiStr* used_keys);
