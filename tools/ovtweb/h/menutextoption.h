// The current user's menu text option: whether menu entries carry their
// icons. The menu context (menuctx.h) reads it once, when it is made; the
// menu builders ask it in the request's transaction and keep icons on
// unless the user says no.
#pragma once

#include "juxlib/transaction.h"

enum class MenuTextOption {
  kUnset,  // the call failed or answered no value
  kOff,
  kOn,
};

// Asks the current user in `transaction` (kernel action JUX.1.1001.1.156511
// with the enumeration value 3). An answer that is an integer or an
// enumeration other than 0, or a true boolean, is on; any other set answer
// is off.
MenuTextOption ReadMenuTextOption(const JuxLib::CJuxTransaction& transaction);

// The option asked in a fresh kernel transaction; false unless it is on.
bool QueryMenuTextOption();
