// The entry of one dispatcher in the dispatcher cache: the dispatcher and
// what the view processing context reads of it once per cache life, its
// option list (JUX.1.1001.1.156285, enumeration values).
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

class DispatcherEntry {
 public:
  DispatcherEntry(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& dispatcher);
  DispatcherEntry(const DispatcherEntry&) = delete;
  DispatcherEntry& operator=(const DispatcherEntry&) = delete;

  const JuxLib::CJuxValueArray& Options() const { return options_; }
  const JuxLib::CJuxObject& Dispatcher() const { return dispatcher_; }

 private:
  JuxLib::CJuxValueArray options_;
  JuxLib::CJuxObject dispatcher_;
};
