// The call context of a kernel call made on the user's behalf: the
// transaction variables JUX.1.1.1.637 entry 1 (an aggregate JUX.1.1.1.3833
// naming the object, the view and the selection) and entry 2 (the object),
// which the kernel's actions read. `CallContextScope::Enter` sets them into
// a guard, which puts back what was there when it ends.
//
//   TransactionVariableGuard guard;
//   HRESULT hr = CallContextScope::Enter(guard, transaction, object, view, selection);
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class TransactionVariableGuard;

namespace CallContextScope {

// Saves the current entries in `guard`, then stores a new call-context
// aggregate with `object` (JUX.1.1.1.6197), `view` (JUX.1.1.1.3835) and
// `selection` (JUX.1.1.1.3834) as entry 1, and `object`, when it is set, as
// entry 2. The kind of display the call comes from (JUX.1.1.1.3838, an
// enumeration) and a second context object (JUX.1.1.1.18413) join the
// aggregate when they are set. A guard is entered once (E_UNEXPECTED
// after).
[[nodiscard]] HRESULT Enter(TransactionVariableGuard& guard,
                            const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& view,
                            const JuxLib::CJuxValue& selection,
                            const JuxLib::CJuxValue& display_kind = JuxLib::CJuxValue(),
                            const JuxLib::CJuxObject& second_object = JuxLib::CJuxObject());

}  // namespace CallContextScope

// The two entries of JUX.1.1.1.637 a call context replaced, with the
// transaction they were read in.
class TransactionVariableGuard {
 public:
  TransactionVariableGuard() = default;
  // Puts back the entries saved by Enter (an entry that was empty is
  // cleared) and lets the transaction go.
  ~TransactionVariableGuard();
  TransactionVariableGuard(const TransactionVariableGuard&) = delete;
  TransactionVariableGuard& operator=(const TransactionVariableGuard&) = delete;

 private:
  friend HRESULT CallContextScope::Enter(TransactionVariableGuard&, const JuxLib::CJuxTransaction&,
                                         const JuxLib::CJuxObject&, const JuxLib::CJuxObject&,
                                         const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                         const JuxLib::CJuxObject&);

  JuxLib::CJuxTransaction transaction_;
  bool entered_ = false;
  JuxLib::CJuxValue saved_context_;
  JuxLib::CJuxValue saved_object_;
};

// A new call-context aggregate (JUX.1.1.1.3833); the thread's kernel runtime
// is started first when it is not yet.
JuxLib::CJuxAggregate CreateCallContextAggregate();
