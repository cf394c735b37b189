// The thread's accelerator entries, one per pair of object and user
// language, most recently found first (state/acceleratorcachelookup.h).
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/lazystatic.h"
#include "state/acceleratorentry.h"
#include "state/enginecacheregistry.h"

#include <list>
#include <string_view>

class AcceleratorCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "AcceleratorCache!AcceleratorCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("AcceleratorCache");

  std::list<AcceleratorEntry>& Entries() { return entries_; }

 private:
  std::list<AcceleratorEntry> entries_;
};

EngineCacheRef<AcceleratorCache> GetAcceleratorCache();
