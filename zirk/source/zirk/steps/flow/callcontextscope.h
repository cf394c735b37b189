// The call context of a kernel call made on the user's behalf: the
// transaction variables JUX.1.1.1.637 entry 1 (an aggregate JUX.1.1.1.3833
// naming the object, the view and the selection) and entry 2 (the object),
// which the kernel's actions read. A scope sets them and puts back what was
// there when it ends.
//
//   CallContextScope scope;
//   HRESULT hr = scope.Enter(transaction, object, view, selection);
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class CallContextScope {
 public:
  CallContextScope() = default;
  // Puts back the entries saved by Enter (an entry that was empty is
  // cleared).
  ~CallContextScope();
  CallContextScope(const CallContextScope&) = delete;
  CallContextScope& operator=(const CallContextScope&) = delete;

  // Saves the current entries, then stores a new call-context aggregate with
  // `object` (JUX.1.1.1.6197), `view` (JUX.1.1.1.3835) and `selection`
  // (JUX.1.1.1.3834) as entry 1, and `object`, when it is set, as entry 2.
  // The kind of display the call comes from (JUX.1.1.1.3838, an
  // enumeration) and a second context object (JUX.1.1.1.18413) join the
  // aggregate when they are set. A scope is entered once.
  [[nodiscard]] HRESULT Enter(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& view,
                              const JuxLib::CJuxValue& selection,
                              const JuxLib::CJuxValue& display_kind = JuxLib::CJuxValue(),
                              const JuxLib::CJuxObject& second_object = JuxLib::CJuxObject());

 private:
  JuxLib::CJuxTransaction transaction_;
  bool entered_ = false;
  JuxLib::CJuxValue saved_context_;
  JuxLib::CJuxValue saved_object_;
};
