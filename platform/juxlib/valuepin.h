// Pinning of the values the store keeps for its model: every request thread
// reads the same stored strings and lists, and each copy of one would write
// its count, a cache line all of them share. Internal to the kernel.
#pragma once

#include "h/juxvalue.h"

namespace JuxLib {

// Pins (wytgui/refcount.h) the counted blocks of `value`: strings, number
// and date boxes, object records, lists and aggregates with what they hold.
// Dictionaries, contents and interfaces keep counting (a dictionary is
// changed in place by whoever holds it), and so does a list or aggregate
// that holds one: a pinned block never lets go of what it holds. True when
// `value` is pinned or holds no counted block.
bool PinValue(const CJuxValue& value);

}  // namespace JuxLib
