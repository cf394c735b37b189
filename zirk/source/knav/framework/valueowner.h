// Whose value a field shows: the object the engine's view tree names as
// its parent value, or the object the control stands on.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstdint>

// The flag-word bit that makes the parent value the owner of the value.
inline constexpr std::uint64_t kFlagParentValueOwner = 1ull << 58;

// The parent value when the flag word has bit 58 and that is an object,
// otherwise the context's current object.
JuxLib::CJuxValue GetValueOwnerObject(UICtx& context);
