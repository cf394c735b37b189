// Whether the enterprise search component can be offered: installed, not
// switched off, and enabled for the current domain.
#pragma once

#include "com/hresult.h"
#include "juxlib/transaction.h"

#include <cstdint>

// S_OK always: a missing component, an unreadable state or a failing action
// leave `*available` false.
[[nodiscard]] HRESULT IsQuellbrookSearchAvailable(std::int32_t runtime,
                                                  const JuxLib::CJuxTransaction& transaction,
                                                  bool* available);
