/*
 * Hands out the thread's two control caches, each found by its type.
 */
#include "state/controlcaches.h"

EngineCacheRef<BuiltInControlCache> GetBuiltInControlCache() {
  return GetEngineCache<BuiltInControlCache>();
}

EngineCacheRef<CustomControlCache> GetCustomControlCache() {
  return GetEngineCache<CustomControlCache>();
}
