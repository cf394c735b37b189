/*
 * Fetches the calling thread's engine record from the engine cache registry.
 */
#include "state/enginestatecache.h"

EngineCacheRef<EngineStateCache> GetEngineStateCache() {
  return GetEngineCache<EngineStateCache>();
}
