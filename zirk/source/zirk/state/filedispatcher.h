// The dispatcher whose client files serve a dispatcher: the first along its
// chain of base dispatchers that lists client files or scripts of its own.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Starting with `dispatcher`, the first dispatcher of the chain of base
// dispatchers (JUX.1.1001.1.32520) with a value in JUX.1.1001.1.32517 or
// JUX.1.1001.1.439315. A blank link, an empty reference or a dispatcher met
// again ends the walk with the default dispatcher JUX.1.1001.1.380502.
JuxLib::CJuxObject GetFileDispatcher(const JuxLib::CJuxObject& dispatcher,
                                     const JuxLib::CJuxTransaction& transaction);
