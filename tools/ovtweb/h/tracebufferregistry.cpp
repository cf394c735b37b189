#include "h/tracebufferregistry.h"

#include "h/csguard.h"
#include "wytgui/namedcritsec.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

using WytGuiBase::Val;

struct Registry {
  WytGuiBase::NamedCriticalSection section{"WSTraceRegister"};
  std::vector<WSTraceBuffer*> buffers;  // the latest registration last
};

std::atomic<Registry*> g_registry{nullptr};
std::atomic<bool> g_freed{false};

// Null once the registry was freed at unload.
Registry* GetRegistry() {
  if (Registry* registry = g_registry.load(std::memory_order_acquire)) return registry;
  static std::once_flag created;
  std::call_once(created, [] {
    if (!g_freed.load(std::memory_order_acquire)) {
      g_registry.store(new Registry, std::memory_order_release);
    }
  });
  return g_registry.load(std::memory_order_acquire);
}

void DiscardEntries(WSTraceBuffer& buffer, const char* operation) {
  if (buffer.entries.IsEmpty()) return;
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "etctrace",
                        "WSTraceBuffer::%s: %u unhandled entries found", operation,
                        buffer.entries.GetCount());
  buffer.entries.Release();
}

void Unlist(Registry& registry, const WSTraceBuffer& buffer) {
  std::erase(registry.buffers, &buffer);
}

WSTraceBuffer* FindBufferOfUser(const Registry& registry, CurrentUserLookup current_user) {
  std::uint64_t user_id = 0;
  for (auto it = registry.buffers.rbegin(); it != registry.buffers.rend(); ++it) {
    if (user_id == 0) user_id = current_user();
    if (user_id != 0 && (*it)->user_id == user_id) return *it;
  }
  return nullptr;
}

}  // namespace

void InitTraceBufferRegistry() { GetRegistry(); }

void FreeTraceBufferRegistry() {
  g_freed.store(true, std::memory_order_release);
  GetRegistry();  // so that no creation can follow
  delete g_registry.exchange(nullptr, std::memory_order_acq_rel);
}

HRESULT WSTraceInit(WSTraceBuffer& buffer, std::uint64_t user_id) {
  Registry* registry = GetRegistry();
  if (registry == nullptr) return E_UNEXPECTED;
  auto guard = CriticalSectionGuard::Enter(registry->section, "WSTraceInit");
  buffer.active = true;
  buffer.user_id = user_id;
  Unlist(*registry, buffer);
  registry->buffers.push_back(&buffer);
  DiscardEntries(buffer, "WSTraceInit");
  return S_OK;
}

HRESULT WSTraceExit(WSTraceBuffer& buffer) {
  Registry* registry = GetRegistry();
  auto guard =
      CriticalSectionGuard::EnterOptional(registry ? &registry->section : nullptr, "WSTraceExit");
  buffer.active = false;
  buffer.user_id = 0;
  if (registry != nullptr) Unlist(*registry, buffer);
  DiscardEntries(buffer, "WSTraceExit");
  return S_OK;
}

HRESULT WSTraceAdd(WSTraceBuffer& buffer, const Val* entry, CurrentUserLookup current_user) {
  Registry* registry = GetRegistry();
  if (registry == nullptr) return E_UNEXPECTED;
  auto guard = CriticalSectionGuard::Enter(registry->section, "WSTraceAdd");
  WSTraceBuffer* target = buffer.active ? &buffer : FindBufferOfUser(*registry, current_user);
  if (target == nullptr) return E_UNEXPECTED;
  // A failed append was reported by the array and drops the entry.
  if (entry != nullptr) target->entries.Append(*entry);
  return S_OK;
}

HRESULT WSTraceGet(WSTraceBuffer& buffer, Val& entries) {
  Registry* registry = GetRegistry();
  auto guard =
      CriticalSectionGuard::EnterOptional(registry ? &registry->section : nullptr, "WSTraceGet");
  if (registry == nullptr || !buffer.active || buffer.entries.IsEmpty()) {
    entries = Val();
    return S_FALSE;
  }
  entries = Val::FromArray(buffer.entries);
  buffer.entries.Release();
  return S_OK;
}
