#include "state/enginestatecache.h"

EngineStateCache& GetEngineStateCache() {
  thread_local EngineStateCache record;
  return record;
}
