// The view processing context, in the least form the application-view cache
// reads: the transaction of the view's generation, the request control and
// the serial of the cache lookup, which the items of a cached view compare
// with the serial of their last preparation so that each is prepared once
// per lookup. View generation completes it.
#pragma once

#include "juxlib/transaction.h"

#include <cstdint>

class CZIRKControl;

struct ViewProcessContext {
  JuxLib::CJuxTransaction transaction;
  // The request's control; null when the view is generated without one.
  CZIRKControl* control = nullptr;
  std::uint32_t request_serial = 0;
};
