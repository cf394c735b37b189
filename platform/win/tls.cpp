#include "win/tls.h"

#include "win/system.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace {

constexpr DWORD kSlotCount = 128;

// The generation counts allocations and frees: odd while allocated. A
// thread's value counts only when stored under the slot's current
// generation, so a reused slot starts empty everywhere.
struct Slot {
  std::atomic<std::uint32_t> generation{0};
  std::atomic<TlsExitHandler> exit_handler{nullptr};
};

struct Cell {
  void* value = nullptr;
  std::uint32_t generation = 0;
};

struct ThreadCells {
  Cell cells[kSlotCount];
};

Slot g_slots[kSlotCount];
std::mutex g_alloc_mutex;
thread_local ThreadCells* t_cells = nullptr;

bool IsAllocated(std::uint32_t generation) { return (generation & 1) != 0; }

// The destructor of the pthread key that each thread storing a value holds:
// runs the exit handlers of the ending thread, then frees its cells.
void RunExitHandlers(void* raw) {
  auto* cells = static_cast<ThreadCells*>(raw);
  for (DWORD index = 0; index < kSlotCount; ++index) {
    Cell& cell = cells->cells[index];
    TlsExitHandler handler = g_slots[index].exit_handler.load(std::memory_order_acquire);
    if (handler == nullptr || cell.value == nullptr ||
        cell.generation != g_slots[index].generation.load(std::memory_order_acquire)) {
      continue;
    }
    void* value = cell.value;
    cell.value = nullptr;
    handler(value);
  }
  t_cells = nullptr;
  delete cells;
}

pthread_key_t ExitKey() {
  static const pthread_key_t key = [] {
    pthread_key_t created;
    pthread_key_create(&created, RunExitHandlers);
    return created;
  }();
  return key;
}

// The slot's current generation, or 0 (never allocated) for a bad index.
std::uint32_t LiveGeneration(DWORD index) {
  if (index >= kSlotCount) return 0;
  std::uint32_t generation = g_slots[index].generation.load(std::memory_order_acquire);
  return IsAllocated(generation) ? generation : 0;
}

ThreadCells* CellsOfThread() {
  if (t_cells == nullptr) {
    auto* cells = new (std::nothrow) ThreadCells;
    if (cells == nullptr || pthread_setspecific(ExitKey(), cells) != 0) {
      delete cells;
      return nullptr;
    }
    t_cells = cells;
  }
  return t_cells;
}

}  // namespace

DWORD TlsAlloc() {
  ExitKey();
  std::lock_guard lock(g_alloc_mutex);
  for (DWORD index = 0; index < kSlotCount; ++index) {
    std::uint32_t generation = g_slots[index].generation.load(std::memory_order_relaxed);
    if (!IsAllocated(generation)) {
      g_slots[index].exit_handler.store(nullptr, std::memory_order_relaxed);
      g_slots[index].generation.store(generation + 1, std::memory_order_release);
      return index;
    }
  }
  SetLastError(ERROR_NO_MORE_ITEMS);
  return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index) {
  std::lock_guard lock(g_alloc_mutex);
  std::uint32_t generation = LiveGeneration(index);
  if (generation == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_slots[index].exit_handler.store(nullptr, std::memory_order_relaxed);
  g_slots[index].generation.store(generation + 1, std::memory_order_release);
  return TRUE;
}

void* TlsGetValue(DWORD index) {
  std::uint32_t generation = LiveGeneration(index);
  if (generation == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  if (t_cells == nullptr) return nullptr;
  const Cell& cell = t_cells->cells[index];
  return cell.generation == generation ? cell.value : nullptr;
}

BOOL TlsSetValue(DWORD index, void* value) {
  std::uint32_t generation = LiveGeneration(index);
  if (generation == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (value == nullptr && t_cells == nullptr) return TRUE;
  ThreadCells* cells = CellsOfThread();
  if (cells == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  cells->cells[index] = {value, generation};
  return TRUE;
}

BOOL TlsSetExitHandler(DWORD index, TlsExitHandler handler) {
  if (LiveGeneration(index) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_slots[index].exit_handler.store(handler, std::memory_order_release);
  return TRUE;
}
