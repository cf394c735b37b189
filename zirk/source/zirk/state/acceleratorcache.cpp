#include "state/acceleratorcache.h"

EngineCacheRef<AcceleratorCache> GetAcceleratorCache() {
  return GetEngineCache<AcceleratorCache>();
}
