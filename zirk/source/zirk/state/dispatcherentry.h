// The entry of one dispatcher in the dispatcher cache, in the least form
// the cache needs: the dispatcher object. View generation completes it with
// the two value lists it reads from the dispatcher.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class DispatcherEntry {
 public:
  DispatcherEntry(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& dispatcher);
  DispatcherEntry(const DispatcherEntry&) = delete;
  DispatcherEntry& operator=(const DispatcherEntry&) = delete;

  const JuxLib::CJuxObject& Dispatcher() const { return dispatcher_; }

 private:
  JuxLib::CJuxObject dispatcher_;
};
