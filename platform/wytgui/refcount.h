// Reference counts of counted blocks. Every counted block of the system (text
// blocks, arrays, maps, value boxes) begins with a 32-bit count that is only
// changed atomically, so that a block may be shared between threads while
// each holder copies it before writing.
#pragma once

#include "wytgui/debugabort.h"

#include <atomic>
#include <cstdint>

namespace WytGuiBase {

namespace Detail {
inline std::atomic_ref<std::int32_t> CountOf(const void* block) {
  return std::atomic_ref<std::int32_t>(*static_cast<std::int32_t*>(const_cast<void*>(block)));
}
}  // namespace Detail

// Adds one reference to `block`. A new count of 1 or less means that the
// block was already dead: a programming fault that stops the process.
inline void LinkReference(void* block) {
  std::int32_t count = Detail::CountOf(block).fetch_add(1, std::memory_order_relaxed) + 1;
  if (count <= 1) DebugAbort("Reference::Link: %p: Invalid reference count (%d)", block, count);
}

// Drops one reference to `block`; true when it was the last one, so that the
// caller frees the block. A negative count stops the process.
[[nodiscard]] inline bool UnlinkReference(void* block) {
  std::int32_t count = Detail::CountOf(block).fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count < 0) DebugAbort("Reference::Unlink: %p: Invalid reference count (%d)", block, count);
  return count == 0;
}

// Whether the one holder of `block` may change it in place.
inline bool IsUnshared(const void* block) {
  return Detail::CountOf(block).load(std::memory_order_acquire) < 2;
}

}  // namespace WytGuiBase
