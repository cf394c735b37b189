// The entry of one dispatcher in the dispatcher cache: the dispatcher and
// what is read of it once per cache life, its option list
// (JUX.1.1001.1.156285) and the list views it supports
// (JUX.1.1001.1.156296; every value of the list-view enumeration
// JUX.1.1.1.12910 when it names none), both as enumeration values.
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
  const JuxLib::CJuxValueArray& ListViews() const { return list_views_; }
  const JuxLib::CJuxObject& Dispatcher() const { return dispatcher_; }

 private:
  JuxLib::CJuxValueArray options_;
  JuxLib::CJuxValueArray list_views_;
  JuxLib::CJuxObject dispatcher_;
};
