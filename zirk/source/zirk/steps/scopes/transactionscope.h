// Transaction scopes: the nested scopes of the request's kernel transaction
// that views and TRY and TRANSACTION steps work in. A view opens one before
// it shows its page and commits or aborts it when the page comes back; a
// failing try block aborts its scope; the commit step commits (or aborts)
// the scopes up to the root and then locks again what "sys_relock" lists.
//
// The state dictionary's "commit" entry: while it reads true (a true
// boolean or a non-zero number), aborting a scope and the full commit leave
// the root transaction alone; someone else commits or drops it.
//
// With `trace`, an operation writes its step name as a trace line of the
// source "engstack": OPENTX, ABORTTX, ABORTTXFULL, COMMITTX, COMMITTXFULL.
//
// Scope depth: opening adds a scope (unless skipped), committing or aborting
// a scope closes it (unless kept), and the walks up to the root end at the
// depth they began with, after a failure too.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class APPControl;
class CZIRKControl;
class EngineStack;
class EngineState;

// Opens a nested scope; with `skip` nothing opens and the answer is S_OK.
[[nodiscard]] HRESULT OpenTransactionScope(JuxLib::CJuxTransaction& transaction, bool trace,
                                           bool skip);

// Drops the innermost scope's changes and, unless `keep_scope`, closes the
// scope; failures of both are ignored. Back at the root, the root's changes
// are dropped as well unless "commit" is true; that abort's result is the
// answer, S_OK otherwise.
[[nodiscard]] HRESULT AbortTransactionScope(JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxDictionary& state, bool trace,
                                            bool keep_scope);

// Commits the innermost scope into the enclosing one (the root's into the
// store) and closes it when it is nested. With `full`, a commit that comes
// back to the root goes on into the store unless "commit" is true, and the
// control (APPControl::DataControl) learns of it:
//   - a root that held changes sets the committed flag (also when its commit
//     fails, so that the page is built anew), and the commit state to the
//     enumeration value 1 once its commit succeeded;
//   - a successful commit with changes sets the post-commit changes flag.
// Whether there were changes is the pending-changes marker's value while the
// marker is set, else whether the root held changes; a nested commit and a
// successful root commit clear the marker. The answer is the last commit's result, or E_POINTER
// when a flag is due and there is no control.
[[nodiscard]] HRESULT CommitTransactionScope(JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxDictionary& state, bool trace,
                                             APPControl* app, bool full);

// The commit step's commit (with `commit`; else its abort) of the innermost
// scope of the frame's transaction, and with `walk_up` of every enclosing
// scope up to the root, each one closed and opened again afterwards.
// `changes` says whether the last level reached was a root with changes (the
// pending-changes marker's value while the marker is set); `committed` is
// set, never reset, when a root with changes is committed. A successful root
// commit clears the marker, so that a later commit does not report these
// changes again. After a successful root commit or abort the objects of
// "sys_relock" are locked again (CommitAndRelock) when the thread runs an
// engine state. The first failure on the way is the answer.
[[nodiscard]] HRESULT CommitTransactionScopes(EngineStack& frame, bool walk_up, bool commit,
                                              bool& committed, bool& changes);

// Aborts every scope up to the root, each closed and opened again, so that
// the transaction ends at the depth it began with. The first failure, else
// the last result.
[[nodiscard]] HRESULT AbortRootTransaction(JuxLib::CJuxTransaction& transaction);

// Locks again, in the state's transaction (just committed), each object
// that the "sys_relock" entry of the state's state dictionary lists, in list
// order: kernel action JUX.1.1.1.5622 with false, false, true and a blank
// value. Elements that are no objects are passed over and a failure for one
// object does not keep the others from their locks. S_OK always.
[[nodiscard]] HRESULT CommitAndRelock(EngineState& state);
