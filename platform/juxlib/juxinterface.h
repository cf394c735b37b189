// CJuxInterface (declared with the value word in h/juxvalue.h): a COM
// interface held by a value (tag 10), and the kernel's parts that scripts
// reach as COM interfaces (kerneldispatch.h gives the rules of every call).
//
//   FromRuntime(runtime)       "juxrt": the calling thread's runtime
//   FromTransaction(tx)        "juxtx": that transaction
//   Assign(value)              an interface as it is; an object, aggregate,
//                              dictionary or content (the first of a list) as
//                              its IDispatch object (valuedispatch.h): the
//                              user or root object ("juxuser", "juxroot"),
//                              the parameter dictionary ("juxparameters");
//                              anything else as the typed assignment to
//                              INTERFACE gives it (valueconvert.h)
//
// Members of the runtime, each a method or a property get with exactly the
// arguments named:
//   GetCurrentUser, GetCurrentUserEnvironment, GetCurrentUserLanguage,
//   GetCurrentDomain, GetCurrentDateTime   the runtime's answers
//   GetObject(address)          the object of an address or reference
//                               (CJuxRuntime::GetObjectA); empty when none
//   CreateDictionary            a new, empty dictionary
// Members of a transaction, the same way:
//   Commit, Abort               a failure is the call's (DISP_E_EXCEPTION)
//   IsModified                  boolean
//   CreateObject(class)         a new object of the class; empty on failure
//   DeleteObject(object), Persist(object)   a failure is the call's
// Names match in any case.
#pragma once

#include "h/juxvalue.h"
