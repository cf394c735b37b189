// The thread's dispatcher cache: one entry per dispatcher object, built on
// its first lookup, most recently found first. Entries live as long as the
// cache; a version change gives the thread a new, empty cache.
//
//   EngineCacheRef<DispatcherCache> cache = GetDispatcherCache();
//   DispatcherEntry& entry = cache->Get(transaction, dispatcher);
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/lazystatic.h"
#include "juxlib/transaction.h"
#include "state/dispatcherentry.h"
#include "state/enginecacheregistry.h"

#include <list>
#include <string_view>

class DispatcherCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "DispatcherCache!DispatcherCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("DispatcherCache");

  // The entry of `dispatcher` (kernel object equality), moved to the head;
  // a new entry is built and appended at the tail.
  DispatcherEntry& Get(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxObject& dispatcher);

  const std::list<DispatcherEntry>& Entries() const { return entries_; }

 private:
  std::list<DispatcherEntry> entries_;
};

EngineCacheRef<DispatcherCache> GetDispatcherCache();
