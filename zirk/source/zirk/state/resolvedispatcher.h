// The dispatcher that provides the client files of a dispatcher: the first
// along its base dispatchers (JUX.1.1001.1.32520) that names look files
// (JUX.1.1001.1.32517) or look scripts (JUX.1.1001.1.439315). A chain that
// ends, or loops back, without one answers the default dispatcher.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

JuxLib::CJuxObject ResolveDispatcher(const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& dispatcher);
