#include "telemetry/context.h"

#include "telemetry/registry.h"
#include "telemetry/settings.h"

#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>

namespace ApmRecorder {
namespace {

thread_local std::optional<BoundContext> thread_context;

void PutLittleEndian(std::uint64_t value, std::uint8_t* bytes) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

class HeldContexts {
 public:
  static HeldContexts& Get() {
    // Never destroyed: threads may still record while the process exits.
    static HeldContexts& held = *new HeldContexts;
    return held;
  }

  std::uint64_t Hold(const BoundContext& context) {
    const std::lock_guard lock(mutex_);
    contexts_.emplace(++last_handle_, context);
    return last_handle_;
  }

  std::optional<BoundContext> Find(std::uint64_t handle) const {
    const std::lock_guard lock(mutex_);
    const auto it = contexts_.find(handle);
    if (it == contexts_.end()) return std::nullopt;
    return it->second;
  }

  std::optional<BoundContext> Release(std::uint64_t handle) {
    const std::lock_guard lock(mutex_);
    const auto node = contexts_.extract(handle);
    if (node.empty()) return std::nullopt;
    return node.mapped();
  }

 private:
  mutable std::mutex mutex_;
  std::uint64_t last_handle_ = 0;
  std::map<std::uint64_t, BoundContext> contexts_;
};

std::atomic<std::uint64_t> last_context{0};
std::atomic<std::uint64_t> last_sync_mark{0};

}  // namespace

BoundContext FreshContext(std::uint32_t application) {
  BoundContext fresh{{}, application};
  PutLittleEndian(static_cast<std::uint64_t>(getpid()), fresh.context.bytes);
  PutLittleEndian(++last_context, fresh.context.bytes + 8);
  return fresh;
}

std::optional<BoundContext> ThreadContext() { return thread_context; }

std::optional<BoundContext> ThreadContextOrFresh() {
  if (!thread_context && Settings::Get().active)
    thread_context = FreshContext(Registry::kProcessApplication);
  return thread_context;
}

void SetThreadContext(std::optional<BoundContext> context) { thread_context = context; }

std::uint64_t HoldContext(const BoundContext& context) { return HeldContexts::Get().Hold(context); }

std::optional<BoundContext> HeldContext(std::uint64_t handle) {
  return HeldContexts::Get().Find(handle);
}

std::optional<BoundContext> ReleaseHeldContext(std::uint64_t handle) {
  return HeldContexts::Get().Release(handle);
}

std::uint64_t NewSyncMark() { return ++last_sync_mark; }

}  // namespace ApmRecorder
