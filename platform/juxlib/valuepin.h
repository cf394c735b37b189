// Pinning of the values the store keeps for its model: every request thread
// reads the same stored strings and lists, and each copy of one would write
// its count, a cache line all of them share. Internal to the kernel.
#pragma once

#include "h/juxvalue.h"

namespace JuxLib {

// Pins (wytgui/refcount.h) the counted blocks of `value`: strings, number
// and date boxes, lists and aggregates with what they hold. Object records
// are left to the store, which pins those of model objects alone;
// dictionaries, contents and interfaces keep counting (a dictionary is
// changed in place by whoever holds it).
void PinValue(const CJuxValue& value);

}  // namespace JuxLib
