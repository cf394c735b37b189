// The thread's caches of built-in and custom control definitions: two
// caches of one layout, each a list of definitions, most recently used
// first. Their lookup is FindOrBuildCachedControl.
#pragma once

#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "state/cachedcontrol.h"
#include "state/enginecacheregistry.h"

#include <list>
#include <string_view>

class ControlCache : public EngineCacheData {
 public:
  std::list<CachedControlDefinition>& Definitions() { return definitions_; }

 private:
  std::list<CachedControlDefinition> definitions_;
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
