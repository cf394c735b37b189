// The pieces of the application state save (ViewProcessContext::FixState)
// that stand on their own.
#pragma once

#include "h/juxvalue.h"

#include <string>
#include <string_view>

// The kernel event of a state part that stays serialised because the state
// service did not take it.
inline constexpr unsigned kStateFallbackEvent = 120;

// The changes part of a transaction backup: "#" and everything after the
// first "#" of `backup`. False (and `changes` untouched) when no character
// follows a first "#", or there is none.
bool TransactionChanges(std::string_view backup, std::string& changes);
