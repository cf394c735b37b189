#include "wytgui/refcount.h"

#include <mutex>
#include <vector>

namespace WytGuiBase {
namespace {

// Pinned blocks stay reachable from here, so that the leak checker does not
// report them; never destroyed, as holders may outlive every static.
struct PinnedBlocks {
  std::mutex mutex;
  std::vector<void*> blocks;
};

PinnedBlocks& Pinned() {
  static auto* pinned = new PinnedBlocks;
  return *pinned;
}

}  // namespace

void PinReference(void* block) {
  std::atomic_ref<std::int32_t> counter = Detail::CountOf(block);
  std::int32_t count = counter.load(std::memory_order_relaxed);
  do {
    if (Detail::IsPinnedCount(count)) return;
  } while (
      !counter.compare_exchange_weak(count, count + Detail::kPinned, std::memory_order_relaxed));
  PinnedBlocks& pinned = Pinned();
  const std::lock_guard lock(pinned.mutex);
  pinned.blocks.push_back(block);
}

}  // namespace WytGuiBase
