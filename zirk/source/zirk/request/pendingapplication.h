// An application call the request keeps for a run that starts later
// without an application of its own (a step use case called with no valid
// application takes it): the application, the index path to resume at, the
// state dictionary and the transaction the call was made in.
//
//   PendingApplication& pending = control->PendingCall();
//   if (pending.Take(application, path, state, transaction) == S_OK) ...
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class PendingApplication {
 public:
  // Keeps a call; one kept before is replaced.
  void Store(const JuxLib::CJuxValue& application, const JuxLib::CJuxValue& index_path,
             const JuxLib::CJuxValue& dictionary, const JuxLib::CJuxTransaction& transaction);
  // A call is kept: its application is set.
  bool IsPending() const { return JuxLib::HasValue(application_); }
  // Hands the kept call out and keeps none: S_OK; S_FALSE, the outputs
  // untouched, when none is kept.
  [[nodiscard]] HRESULT Take(JuxLib::CJuxValue& application, JuxLib::CJuxValue& index_path,
                             JuxLib::CJuxValue& dictionary, JuxLib::CJuxTransaction& transaction);

 private:
  JuxLib::CJuxValue application_;
  JuxLib::CJuxValue index_path_;
  JuxLib::CJuxValue dictionary_;
  JuxLib::CJuxTransaction transaction_;
};
