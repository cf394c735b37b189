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

// Added to a pinned block's count: holders that still link and unlink it
// move the count by far less than half of this, so it never falls below.
inline constexpr std::int32_t kPinned = std::int32_t{1} << 30;

inline bool IsPinnedCount(std::int32_t count) { return count >= kPinned / 2; }
}  // namespace Detail

// Adds one reference to `block`. A new count of 1 or less means that the
// block was already dead: a programming fault that stops the process.
inline void LinkReference(void* block) {
  std::atomic_ref<std::int32_t> counter = Detail::CountOf(block);
  if (Detail::IsPinnedCount(counter.load(std::memory_order_relaxed))) return;
  std::int32_t count = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  if (count <= 1) DebugAbort("Reference::Link: %p: Invalid reference count (%d)", block, count);
}

// Drops one reference to `block`; true when it was the last one, so that the
// caller frees the block. A negative count stops the process.
[[nodiscard]] inline bool UnlinkReference(void* block) {
  std::atomic_ref<std::int32_t> counter = Detail::CountOf(block);
  if (Detail::IsPinnedCount(counter.load(std::memory_order_relaxed))) return false;
  std::int32_t count = counter.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count < 0) DebugAbort("Reference::Unlink: %p: Invalid reference count (%d)", block, count);
  return count == 0;
}

// Whether the one holder of `block` may change it in place.
inline bool IsUnshared(const void* block) {
  return Detail::CountOf(block).load(std::memory_order_acquire) < 2;
}

// Makes `block` live until the process ends: its count is never written
// again, so that threads sharing a block that every one of them reads keep
// its cache line shared. A pinned block counts as shared (it is never
// changed in place) and is never freed; pinning it again changes nothing.
// For blocks of data that is read by many threads and seldom replaced.
void PinReference(void* block);
inline bool IsPinned(const void* block) {
  return Detail::IsPinnedCount(Detail::CountOf(block).load(std::memory_order_relaxed));
}

// Holds one reference to a counted block (or none); `FreeBlock` frees the
// block when its last reference goes.
template <typename Block, void (*kFreeBlock)(Block*)>
class CountedPtr {
 public:
  CountedPtr() noexcept = default;
  CountedPtr(const CountedPtr& other) noexcept : block_(other.block_) {
    if (block_ != nullptr) LinkReference(block_);
  }
  CountedPtr(CountedPtr&& other) noexcept : block_(other.Detach()) {}
  CountedPtr& operator=(const CountedPtr& other) noexcept {
    if (other.block_ != nullptr) LinkReference(other.block_);
    Reset(other.block_);
    return *this;
  }
  CountedPtr& operator=(CountedPtr&& other) noexcept {
    if (this != &other) Reset(other.Detach());
    return *this;
  }
  ~CountedPtr() { Reset(); }

  // One more reference to `block`.
  static CountedPtr Share(Block* block) noexcept {
    if (block != nullptr) LinkReference(block);
    return Adopt(block);
  }
  // Takes over the caller's reference to `block`.
  static CountedPtr Adopt(Block* block) noexcept {
    CountedPtr held;
    held.block_ = block;
    return held;
  }

  Block* Get() const { return block_; }
  Block* operator->() const { return block_; }
  explicit operator bool() const { return block_ != nullptr; }
  // A block that this holder alone refers to.
  bool IsUnique() const { return block_ != nullptr && IsUnshared(block_); }

  // Hands the reference over to the caller.
  Block* Detach() noexcept {
    Block* block = block_;
    block_ = nullptr;
    return block;
  }
  // Takes over the caller's reference to `block` and drops the old one.
  void Reset(Block* block = nullptr) noexcept {
    Block* old = block_;
    block_ = block;
    if (old != nullptr && UnlinkReference(old)) kFreeBlock(old);
  }

 private:
  Block* block_ = nullptr;
};

}  // namespace WytGuiBase
