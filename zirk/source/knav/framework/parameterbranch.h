// Whether a field's branch asks for a parameter rather than for an
// attribute of the current object: the flag word says so (bit 62), there is
// no current object, or the object lacks the first attribute of the
// branch's path. A search or create branch of a parameter writes
// "PARAMETER" as its parent type.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/uictx.h"

#include <cstdint>

inline constexpr std::uint64_t kFlagParameterBranch = 1ull << 62;

bool IsParameterBranch(UICtx& context, const JuxLib::CJuxDictionary& branch);
