// Storing a cache object in the engine cache table.
//
// Declared here for its callers; the state-and-caches work defines it
// together with the table's thread slot.
#pragma once

#include "h/enginecachetable.h"

#include <cstdint>
#include <memory>

// Stores `cache` in slot `index` (below EngineCacheTable::kSlotCount) of the
// calling thread's engine cache table, which takes it over; the table is
// created on the thread's first use. Caches are never shared between threads.
void SetEngineCacheData(std::uint16_t index, std::unique_ptr<EngineCacheData> cache);
