// ViewQueryScope: while a posted view's query dictionary is stored in the
// transaction (ReadViewQuery sets `stored`), the scope's end empties it
// again, so that the next read of the transaction does not see the old
// query.
#pragma once

#include "juxlib/transaction.h"

#include <cstdint>

// The engine's transaction variable (JUX.1.1001.1.32400) that holds a
// shown view's query.
inline constexpr std::uint32_t kViewQuerySlot = 5;

struct ViewQueryScope {
  explicit ViewQueryScope(const JuxLib::CJuxTransaction& transaction) : transaction(transaction) {}
  ~ViewQueryScope() { Leave(); }
  ViewQueryScope(const ViewQueryScope&) = delete;
  ViewQueryScope& operator=(const ViewQueryScope&) = delete;

  // When `stored`: sets the transaction variable (JUX.1.1001.1.32400, 5) of
  // type JUX.1.1.1.5438 to an empty list and clears `stored`.
  // (lists/query/viewqueryscope.cpp)
  void Leave();

  bool stored = false;
  JuxLib::CJuxTransaction transaction;
};
