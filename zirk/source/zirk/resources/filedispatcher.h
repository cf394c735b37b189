// The dispatcher whose client files serve a dispatcher.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Starting with `dispatcher`, the first along its chain of base dispatchers
// (JUX.1.1001.1.32520) that lists client files (JUX.1.1001.1.32517 or
// JUX.1.1001.1.439315). A chain that ends, or comes back to a dispatcher
// met before, gives the default dispatcher.
JuxLib::CJuxObject GetFileDispatcher(const JuxLib::CJuxObject& dispatcher,
                                     const JuxLib::CJuxTransaction& transaction);
