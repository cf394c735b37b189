// Storing a cache object in the engine cache table.
//
// Declared here for its callers; the engine's cache registry
// (state/enginecacheregistry.h) defines it.
#pragma once

#include "h/enginecachetable.h"

#include <cstdint>
#include <memory>

// Stores `cache` in slot `index` of the calling thread's engine cache table,
// which takes it over; the table is created on the thread's first use.
// What the slot held before is destroyed. The result is the stored cache, or
// null when it was not kept: for an index of EngineCacheTable::kSlotCount or
// more, or on a thread that cannot keep a table (its cache goes with the
// call). Caches are never shared between threads.
EngineCacheData* SetEngineCacheData(std::uint16_t index, std::unique_ptr<EngineCacheData> cache);
