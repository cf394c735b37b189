// The engine cache table of a thread: numbered slots, each holding one of
// the engine's caches, which the table owns. One per thread, in the second
// of the engine's thread slots, so that a cache is only ever touched by the
// thread that built it.
#pragma once

#include "com/types.h"
#include "h/threadslot.h"

#include <array>
#include <memory>

// Base of every engine cache.
class EngineCacheData {
 public:
  virtual ~EngineCacheData() = default;
};

struct EngineCacheTable {
  static constexpr int kSlotCount = 50;

  explicit EngineCacheTable(DWORD creator) : creator_thread(creator) {}

  const DWORD creator_thread;
  std::array<std::unique_ptr<EngineCacheData>, kSlotCount> slots;
};

using EngineCacheTableSlot = ThreadSlot<EngineCacheTable>;
