// The engine cache registry: every engine cache lives in a numbered slot of
// the calling thread's engine cache table (h/enginecachetable.h), and one
// process-wide registry gives each cache name the same slot number on every
// thread. A cache is therefore touched only by the thread that built it and
// takes no lock; two threads asking for one cache get two objects.
//
// A cache class names its slot and lock site and is reached through its
// getter, which builds it on the thread's first call:
//
//   class DispatcherCache final : public EngineCacheData {
//    public:
//     static constexpr const char* kSlotName = "DispatcherCache!DispatcherCache";
//     static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("DispatcherCache");
//     ...
//   };
//   EngineCacheRef<DispatcherCache> GetDispatcherCache() {
//     return GetEngineCache<DispatcherCache>();
//   }
//
// There is no process-wide table: a thread that cannot keep a table (no
// thread slot, or its exit handler already ran) gets a new table for each
// call, and so a cache that lives only as long as the returned handle.
//
// The engine cache version (EngineCacheVersion) empties the tables: the
// cache-clear use case raises it, and EngineCache::CheckVersion, which the
// request entry calls before the request's engine state exists, empties the
// calling thread's table once when its version differs.
#pragma once

#include "h/enginecache.h"
#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "h/threadslot.h"

#include <cstdint>
#include <memory>
#include <string_view>

// The calling thread's cache for one use: the one its table keeps, or one
// that lives only as long as the handle.
template <class Cache>
using EngineCacheRef = ThreadRecord<Cache>;

// The slot number of `name`, registered at the end of the registry on its
// first use (exact, case-sensitive comparison). Numbers are handed out in
// the order of first use and never change; a number of
// EngineCacheTable::kSlotCount or more is traced, and such a slot holds
// nothing.
std::uint16_t GetEngineCacheIndex(std::string_view name);

// The content of slot `index` of the calling thread's table; null when the
// slot is empty or `index` is kSlotCount or more. Creates the thread's table
// when it has none, never a cache.
EngineCacheData* GetEngineCacheData(std::uint16_t index);

// The slot number of `Cache`, looked up once per process under the
// lazy-static lock at Cache::kLockSite.
template <class Cache>
std::uint16_t GetEngineCacheIndexOf() {
  return LazyStatic(Cache::kLockSite, [] { return GetEngineCacheIndex(Cache::kSlotName); });
}

// The calling thread's table, released with its thread-local objects: the
// slot's exit handler never runs on the main thread.
ThreadRecord<EngineCacheTable> GetThreadEngineCacheTable();

// The calling thread's `Cache`, built empty when its slot holds none. A
// slot number beyond the table gives a cache for this use alone.
template <class Cache>
EngineCacheRef<Cache> GetEngineCache() {
  const std::uint16_t index = GetEngineCacheIndexOf<Cache>();
  if (index >= EngineCacheTable::kSlotCount) {
    return EngineCacheRef<Cache>::Own(std::make_unique<Cache>());
  }
  ThreadRecord<EngineCacheTable> table = GetThreadEngineCacheTable();
  std::unique_ptr<EngineCacheData>& slot = table->slots[index];
  if (!slot) slot = std::make_unique<Cache>();
  if (!table.IsKept()) {
    return EngineCacheRef<Cache>::Own(std::unique_ptr<Cache>(static_cast<Cache*>(slot.release())));
  }
  return EngineCacheRef<Cache>::Kept(static_cast<Cache*>(slot.get()));
}

namespace EngineCache {

// At the start of a request, before its engine state exists: when the
// calling thread's table has another version than EngineCacheVersion,
// traces both, takes over the current version and destroys every cache of
// the table (each is built again on its next use). A request that starts
// while another runs on the thread (a nested call of the request entry)
// leaves the caches to the outer one, whose next request empties them.
void CheckVersion();

// The cache-clear use case's step: every thread empties its table at its
// next request.
void RaiseVersion();

// Whether a request runs on the calling thread (its engine state is
// current): what a request holds of the caches must then stay.
bool IsRequestRunning();

}  // namespace EngineCache
