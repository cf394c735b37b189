// The commit of the request's root transaction that the kernel's own code
// asks for while an application runs (the commit-root use case), as opposed
// to the commit step's commit of the engine's transaction scopes.
//
//   bool modified = false;
//   HRESULT hr = ProcessCommitRoot(transaction, modified, false, false, objects);
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

// Commits `transaction` up to its root; `modified` is set when it held
// changes. Without `keep_variables` and `objects` a plain commit; with
// `commit_directly` the kernel's direct commit (flag 64). Otherwise the
// transaction variables survive the commit that belong to one of `objects`
// (with `keep_variables` also the thread's variables to keep): a variable
// dictionary ("swc" a component, "id" a number) belongs to the first object
// whose component (JUX.1.1.1.144) and number (JUX.1.1.1.10269) match.
// Inside a scope, each scope is closed, the enclosing one committed the
// same way and the scope opened again. At the root, the running engine
// state's request learns of it: a success relocks (CommitAndRelock), a
// modified transaction sets the committed flag and the commit state 1, a
// failure the commit-failed flag. The first failure is the answer.
[[nodiscard]] HRESULT ProcessCommitRoot(JuxLib::CJuxTransaction& transaction, bool& modified,
                                        bool keep_variables, bool commit_directly,
                                        const JuxLib::CJuxValue& objects);

// The commit-root use case: parameter 1 keeps the thread's variables to
// keep, parameter 2 commits directly (each a boolean; anything else is
// false), parameter 3 the objects whose variables survive. After a commit of
// changes the running request plays sound 1 and refreshes what is pending,
// and the pending-changes marker (JUX.1.1001.1.32400, 2) is set; its result
// is the answer.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCommitRoot(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method);
