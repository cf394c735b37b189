#include "state/enginecacheregistry.h"

#include "juxlib/lock.h"
#include "state/enginestatecache.h"
#include "wytgui/clock.h"
#include "wytgui/trace.h"

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* kTraceSource = "engcache";

// Names in the order of registration; a name's position is its number.
std::vector<std::string>& Registry() {
  static std::vector<std::string> names;
  return names;
}

std::uint16_t RegisterName(std::string_view name) {
  JuxLib::JuxSection section("OVTZIRK@1.1001 (GetEngineCacheIndex)");
  std::vector<std::string>& names = Registry();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<std::uint16_t>(i);
  }
  // Past the last number no name is added: its slot would hold nothing.
  if (names.size() == std::numeric_limits<std::uint16_t>::max()) return names.size();
  names.emplace_back(name);
  return static_cast<std::uint16_t>(names.size() - 1);
}

// Whether an engine state of the thread is current in `table`.
bool HasCurrentEngineState(const EngineCacheTable& table) {
  const std::uint16_t index = GetEngineCacheIndexOf<EngineStateCache>();
  if (index >= EngineCacheTable::kSlotCount) return false;
  const auto* record = static_cast<const EngineStateCache*>(table.slots[index].get());
  return record != nullptr && record->top != nullptr;
}

// On threads other than the main one the table goes a little before the
// slot's exit handler would take it; code running later on the thread gets
// a table of its own per call.
struct TableRelease {
  ~TableRelease() { EngineCacheTableSlot::ThreadExit(); }
};

}  // namespace

ThreadRecord<EngineCacheTable> GetThreadEngineCacheTable() {
  static thread_local TableRelease release;
  (void)release;
  return EngineCacheTableSlot::Get();
}

std::uint16_t GetEngineCacheIndex(std::string_view name) {
  const std::uint16_t index = RegisterName(name);
  if (index >= EngineCacheTable::kSlotCount) {
    const std::string text(name);
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, kTraceSource, __LINE__,
                          "GetEngineCacheIndex: cannot allocate data for %s", text.c_str());
  }
  return index;
}

EngineCacheData* GetEngineCacheData(std::uint16_t index) {
  ThreadRecord<EngineCacheTable> table = GetThreadEngineCacheTable();
  if (index >= EngineCacheTable::kSlotCount) return nullptr;
  return table->slots[index].get();
}

EngineCacheData* SetEngineCacheData(std::uint16_t index, std::unique_ptr<EngineCacheData> cache) {
  ThreadRecord<EngineCacheTable> table = GetThreadEngineCacheTable();
  if (index >= EngineCacheTable::kSlotCount || !table.IsKept()) return nullptr;
  table->slots[index] = std::move(cache);
  return table->slots[index].get();
}

namespace EngineCache {

void CheckVersion() {
  ThreadRecord<EngineCacheTable> table = GetThreadEngineCacheTable();
  const std::uint32_t current = EngineCacheVersion().load(std::memory_order_acquire);
  if (table->cache_version == current || HasCurrentEngineState(*table)) return;
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, kTraceSource, __LINE__,
                        "EngineCache::CheckVersion[%p]: old version %lu new version %lu",
                        static_cast<void*>(table.get()),
                        static_cast<unsigned long>(table->cache_version),
                        static_cast<unsigned long>(current));
  table->cache_version = current;
  table->clock_tick = WytGuiBase::GetClockTicks();
  for (std::unique_ptr<EngineCacheData>& slot : table->slots) slot.reset();
}

void RaiseVersion() { EngineCacheVersion().fetch_add(1, std::memory_order_acq_rel); }

bool IsRequestRunning() { return HasCurrentEngineState(*GetThreadEngineCacheTable()); }

}  // namespace EngineCache
