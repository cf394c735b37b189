// The engine cache table of a thread: numbered slots, each holding one of
// the engine's caches, which the table owns. One per thread, in the second
// of the engine's thread slots, so that a cache is only ever touched by the
// thread that built it.
#pragma once

#include "com/types.h"
#include "h/threadslot.h"
#include "wytgui/clock.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

// Base of every engine cache.
class EngineCacheData {
 public:
  virtual ~EngineCacheData() = default;
};

// The engine cache version, 0 at load: the cache-clear use case raises it,
// and every table whose version differs is emptied at the start of its
// thread's next request.
inline std::atomic<std::uint32_t>& EngineCacheVersion() {
  static std::atomic<std::uint32_t> version{0};
  return version;
}

struct EngineCacheTable {
  static constexpr int kSlotCount = 50;

  explicit EngineCacheTable(DWORD creator)
      : creator_thread(creator),
        cache_version(EngineCacheVersion().load(std::memory_order_acquire)),
        clock_tick(WytGuiBase::GetClockTicks()) {}

  const DWORD creator_thread;
  // The engine cache version when the table was made or last emptied, and
  // the clock then (recorded only).
  std::uint32_t cache_version;
  DWORD clock_tick;
  std::array<std::unique_ptr<EngineCacheData>, kSlotCount> slots;
};

using EngineCacheTableSlot = ThreadSlot<EngineCacheTable>;
