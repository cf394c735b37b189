/*
 * Keeps a list of exit handlers per thread in a thread-local slot and runs it when the thread
 * ends. The registry also collects the lists, so that one thread can remove a handler from the
 * others' under the mutex. Handlers themselves run outside the mutex, since they may register
 * further ones.
 */
#include "wytgui/threadexit.h"

#include "win/tls.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

namespace WytGuiBase {
namespace {

struct Registration {
  ThreadExitHandler handler;
  int priority;
};

using ThreadHandlers = std::vector<Registration>;

// The handler lists of all threads, so that DoThreadExitHandler can
// withdraw a handler everywhere.
struct Registry {
  std::mutex mutex;
  std::unordered_set<ThreadHandlers*> threads;
  DWORD slot = TLS_OUT_OF_INDEXES;
};

void RunHandlersAtExit(void* value);

Registry& TheRegistry() {
  // Never deleted, so threads that end during static destruction still find the mutex and the
  // slot.
  static auto* registry = [] {
    auto* created = new Registry;
    created->slot = TlsAlloc();
    if (created->slot != TLS_OUT_OF_INDEXES) TlsSetExitHandler(created->slot, RunHandlersAtExit);
    return created;
  }();
  return *registry;
}

// Handlers may register further handlers while they run; those run too.
void RunHandlersAtExit(void* value) {
  Registry& registry = TheRegistry();
  for (auto* handlers = static_cast<ThreadHandlers*>(value); handlers != nullptr;
       handlers = static_cast<ThreadHandlers*>(TlsGetValue(registry.slot))) {
    // With the slot empty, a handler that registers another one starts a fresh list, which the
    // loop then picks up for its next round.
    TlsSetValue(registry.slot, nullptr);
    ThreadHandlers due;
    {
      std::lock_guard lock(registry.mutex);
      registry.threads.erase(handlers);
      due.swap(*handlers);
    }
    delete handlers;
    // A plain sort could swap handlers of equal priority.
    std::stable_sort(due.begin(), due.end(), [](const Registration& a, const Registration& b) {
      return a.priority < b.priority;
    });
    for (const Registration& registration : due) registration.handler();
  }
}

void Withdraw(ThreadHandlers& handlers, ThreadExitHandler handler) {
  std::erase_if(handlers, [handler](const Registration& r) { return r.handler == handler; });
}

}  // namespace

bool SetThreadExitHandler(ThreadExitHandler handler, int priority) {
  Registry& registry = TheRegistry();
  if (registry.slot == TLS_OUT_OF_INDEXES || handler == nullptr) return false;
  auto* handlers = static_cast<ThreadHandlers*>(TlsGetValue(registry.slot));
  std::lock_guard lock(registry.mutex);
  try {
    if (handlers == nullptr) {
      auto fresh = std::make_unique<ThreadHandlers>();
      if (!TlsSetValue(registry.slot, fresh.get())) return false;
      handlers = fresh.release();
      registry.threads.insert(handlers);
    }
    // Registering again moves the handler to the end of the list and gives it the new priority.
    Withdraw(*handlers, handler);
    handlers->push_back({handler, priority});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void DoThreadExitHandler(ThreadExitHandler handler) {
  Registry& registry = TheRegistry();
  {
    std::lock_guard lock(registry.mutex);
    for (ThreadHandlers* handlers : registry.threads) Withdraw(*handlers, handler);
  }
  // Called without the mutex, which is not recursive and which SetThreadExitHandler takes.
  handler();
}

}  // namespace WytGuiBase
