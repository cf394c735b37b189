// The thread's control caches: CustomControlCache for controls named by a
// ProgID, BuiltInControlCache for the base control. Two caches of one
// layout, each a list of ContainerEntry, most recently used first, without
// a size limit; entries stay until the thread's caches are emptied. Being
// the thread's own, they take no lock. Their lookup is
// FindOrBuildCachedControl.
#pragma once

#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "state/cachedcontrol.h"
#include "state/enginecacheregistry.h"

#include <list>
#include <string_view>

class ControlCache : public EngineCacheData {
 public:
  std::list<ContainerEntry>& Entries() { return entries_; }

 private:
  std::list<ContainerEntry> entries_;
};

class BuiltInControlCache final : public ControlCache {
 public:
  static constexpr const char* kSlotName = "BuiltInControlCache!BuiltInControlCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("BuiltInControlCache");
};

class CustomControlCache final : public ControlCache {
 public:
  static constexpr const char* kSlotName = "CustomControlCache!CustomControlCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("CustomControlCache");
};

EngineCacheRef<BuiltInControlCache> GetBuiltInControlCache();
EngineCacheRef<CustomControlCache> GetCustomControlCache();
