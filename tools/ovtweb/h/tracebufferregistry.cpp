/*
 * Keeps the list of trace buffers and moves entries in and out of them. A buffer is listed and
 * registered by WSTraceInit, filled by WSTraceAdd, emptied by WSTraceGet and deactivated by
 * WSTraceExit, which leaves it on the list until WSTraceUnlist. The registry lock guards the list,
 * and each buffer's lock guards its registration and entries. Code that needs both takes the
 * registry lock first.
 */
#include "h/tracebufferregistry.h"

#include "h/csguard.h"
#include "wytgui/namedcritsec.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using WytGuiBase::Val;

struct Registry {
  WytGuiBase::NamedCriticalSection section{"WSTraceRegister"};
  // Every buffer registered once, from its first registration until it goes.
  std::vector<WSTraceBuffer*> buffers;
};

std::atomic<Registry*> g_registry{nullptr};
// Tells "not created yet" from "deleted at unload", since g_registry is null in both cases.
std::atomic<bool> g_freed{false};

// Null once the registry was freed at unload.
Registry* GetRegistry() {
  if (Registry* registry = g_registry.load(std::memory_order_acquire)) return registry;
  static std::once_flag created;
  // A first call after unload still uses up the once flag but creates nothing, so null is then
  // final.
  std::call_once(created, [] {
    if (!g_freed.load(std::memory_order_acquire)) {
      g_registry.store(new Registry, std::memory_order_release);
    }
  });
  return g_registry.load(std::memory_order_acquire);
}

// The caller holds the buffer's lock. The count is traced before Release empties the array.
void DiscardEntries(WSTraceBuffer& buffer, const char* operation) {
  if (buffer.entries.IsEmpty()) return;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "etctrace",
                        "WSTraceBuffer::%s: %u unhandled entries found", operation,
                        buffer.entries.GetCount());
  buffer.entries.Release();
}

void List(Registry& registry, WSTraceBuffer& buffer) {
  auto guard = CriticalSectionGuard::Enter(registry.section, "WSTraceInit");
  if (buffer.listed) return;
  registry.buffers.push_back(&buffer);
  buffer.listed = true;
}

std::int64_t RegistrationTime() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

// The active buffer of `user_id` registered last, and its registration
// time; null when there is none. Under the registry lock.
std::pair<WSTraceBuffer*, std::int64_t> FindBufferOfUser(const Registry& registry,
                                                         std::uint64_t user_id) {
  WSTraceBuffer* found = nullptr;
  std::int64_t found_at = 0;
  for (WSTraceBuffer* buffer : registry.buffers) {
    const std::lock_guard lock(buffer->lock);
    // On equal times the buffer later in the list wins: with times 50, 70 and 70 the third is
    // found.
    if (buffer->active && buffer->user_id == user_id &&
        (found == nullptr || buffer->registered_at >= found_at)) {
      found = buffer;
      found_at = buffer->registered_at;
    }
  }
  return {found, found_at};
}

// Appends to the latest request of the current user. A buffer that left or
// registered again while it was looked for is looked for anew.
HRESULT AddRouted(Registry& registry, const Val* entry, CurrentUserLookup current_user) {
  // Held until the entry is appended. WSTraceUnlist needs this lock too, so a buffer found here
  // cannot leave the list before its own lock is taken.
  auto guard = CriticalSectionGuard::Enter(registry.section, "WSTraceAdd");
  if (registry.buffers.empty()) return E_UNEXPECTED;
  const std::uint64_t user_id = current_user();
  if (user_id == 0) return E_UNEXPECTED;
  for (;;) {
    const auto [target, registered_at] = FindBufferOfUser(registry, user_id);
    if (target == nullptr) return E_UNEXPECTED;
    const std::lock_guard lock(target->lock);
    // The search gave up the buffer's lock, so its thread may have ended the request or begun
    // another. If it was found with time 50 and now has 80, the search starts again.
    if (!target->active || target->registered_at != registered_at) continue;
    // A failed append was reported by the array and drops the entry.
    if (entry != nullptr) target->entries.Append(*entry);
    return S_OK;
  }
}

}  // namespace

void InitTraceBufferRegistry() { GetRegistry(); }

void FreeTraceBufferRegistry() {
  // Set before GetRegistry, so that a creation that has not yet run sees the flag and makes no
  // registry.
  g_freed.store(true, std::memory_order_release);
  GetRegistry();  // so that no creation can follow
  delete g_registry.exchange(nullptr, std::memory_order_acq_rel);
}

HRESULT WSTraceInit(WSTraceBuffer& buffer, std::uint64_t user_id) {
  Registry* registry = GetRegistry();
  if (registry == nullptr) return E_UNEXPECTED;
  // Listing takes and releases the registry lock before the buffer's lock is taken. The other way
  // round could deadlock with AddRouted, which holds the registry lock while it waits for a
  // buffer.
  if (!buffer.listed) List(*registry, buffer);
  const std::lock_guard lock(buffer.lock);
  buffer.active = true;
  buffer.user_id = user_id;
  buffer.registered_at = RegistrationTime();
  DiscardEntries(buffer, "WSTraceInit");
  return S_OK;
}

HRESULT WSTraceExit(WSTraceBuffer& buffer) {
  const std::lock_guard lock(buffer.lock);
  buffer.active = false;
  buffer.user_id = 0;
  DiscardEntries(buffer, "WSTraceExit");
  return S_OK;
}

void WSTraceUnlist(WSTraceBuffer& buffer) {
  Registry* registry = GetRegistry();
  auto guard =
      CriticalSectionGuard::EnterOptional(registry ? &registry->section : nullptr, "WSTraceExit");
  if (registry != nullptr && buffer.listed) std::erase(registry->buffers, &buffer);
  buffer.listed = false;
}

HRESULT WSTraceAdd(WSTraceBuffer& buffer, const Val* entry, CurrentUserLookup current_user) {
  Registry* registry = GetRegistry();
  if (registry == nullptr) return E_UNEXPECTED;
  {
    // This scope gives up the buffer's lock before AddRouted takes the registry lock, which keeps
    // the lock order.
    const std::lock_guard lock(buffer.lock);
    if (buffer.active) {
      if (entry != nullptr) buffer.entries.Append(*entry);
      return S_OK;
    }
  }
  return AddRouted(*registry, entry, current_user);
}

HRESULT WSTraceGet(WSTraceBuffer& buffer, Val& entries) {
  Registry* registry = GetRegistry();
  const std::lock_guard lock(buffer.lock);
  // An active buffer without entries also answers S_FALSE and a null value, not an empty array.
  if (registry == nullptr || !buffer.active || buffer.entries.IsEmpty()) {
    entries = Val();
    return S_FALSE;
  }
  entries = Val::FromArray(buffer.entries);
  buffer.entries.Release();
  return S_OK;
}
