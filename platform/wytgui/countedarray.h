// Counted arrays: a pointer to a counted block of elements (32-bit numbers,
// or pointer-sized values such as texts, Val words and record pointers). The
// null pointer is the empty array. Copies share the block; a holder that
// changes a shared block copies it first.
#pragma once

#include "wytgui/particle.h"
#include "wytgui/refcount.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace WytGuiBase {

// Report an append that would pass 2^32 - 1 elements, and a block that
// couldn't be allocated; the array stays unchanged in both cases.
void ReportArrayOverflow(std::uint32_t count);
void ReportArrayAllocFail(std::uint32_t capacity, std::uint32_t count);

// The capacity of the block that an append makes for `count` elements: ten
// spare elements while small, then half again, at most 50000 more.
constexpr std::uint32_t GetArrayGrowth(std::uint32_t count) {
  std::uint64_t n = count;
  std::uint64_t capacity = n < 20 ? n + 10 : n < 100000 ? n + n / 2 : n + 50000;
  return capacity > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(capacity);
}

template <typename T>
class CountedArray {
 public:
  // The block: reference count, capacity, count, then `capacity` elements.
  // Elements past the count are value-initialised, so that releasing the
  // whole capacity releases exactly the elements in use.
  struct Block {
    std::int32_t refs;
    std::uint32_t capacity;
    std::uint32_t count;

    static constexpr std::size_t kValuesOffset = (12 + alignof(T) - 1) / alignof(T) * alignof(T);

    T* GetValues() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + kValuesOffset); }
    const T* GetValues() const {
      return reinterpret_cast<const T*>(reinterpret_cast<const char*>(this) + kValuesOffset);
    }

    static std::size_t SizeOf(std::uint32_t capacity) {
      return kValuesOffset + std::size_t{capacity} * sizeof(T);
    }
    // An empty block of `capacity` with count 1; null when out of memory.
    static Block* Alloc(std::uint32_t capacity) {
      auto* block = static_cast<Block*>(AllocParticle(SizeOf(capacity)));
      if (block == nullptr) return nullptr;
      block->refs = 1;
      block->capacity = capacity;
      block->count = 0;
      for (std::uint32_t i = 0; i < capacity; ++i) new (block->GetValues() + i) T();
      return block;
    }
    // Releases every element up to the capacity, then frees the block.
    static void Free(Block* block) {
      for (std::uint32_t i = 0; i < block->capacity; ++i) block->GetValues()[i].~T();
      FreeParticle(block, SizeOf(block->capacity));
    }
  };
  static_assert(offsetof(Block, count) == 8);

  CountedArray() noexcept = default;

  // An array holding one more reference to `block`.
  static CountedArray Share(Block* block) noexcept { return CountedArray(Holder::Share(block)); }
  Block* GetBlock() const { return block_.Get(); }

  std::uint32_t GetCount() const { return block_ ? block_->count : 0; }
  bool IsEmpty() const { return GetCount() == 0; }
  const T& operator[](std::uint32_t index) const { return block_->GetValues()[index]; }
  const T* begin() const { return block_ ? block_->GetValues() : nullptr; }
  const T* end() const { return begin() + GetCount(); }

  // Adds `value` (linked) at the end: in place while the block is unshared
  // and has room, else into a grown copy. False, with the array unchanged,
  // on overflow or when memory runs out (both reported).
  bool Append(const T& value) {
    std::uint32_t count = GetCount();
    if (count == UINT32_MAX) {
      ReportArrayOverflow(count);
      return false;
    }
    if (block_.IsUnique() && count < block_->capacity) {
      block_->GetValues()[count] = value;
      block_->count = count + 1;
      return true;
    }
    Block* block = CopyBlock(GetArrayGrowth(count + 1));
    if (block == nullptr) return false;
    block->GetValues()[count] = value;
    block->count = count + 1;
    block_.Reset(block);
    return true;
  }

  // Replaces element `index` (below the count), copying a shared block
  // first; false when memory runs out.
  bool Set(std::uint32_t index, const T& value) {
    if (!MakeUnshared()) return false;
    block_->GetValues()[index] = value;
    return true;
  }

  // Drops the last element (there must be one); false when memory runs out.
  bool RemoveLast() {
    if (!MakeUnshared()) return false;
    block_->GetValues()[--block_->count] = T();
    return true;
  }

  // Releases the old block and takes over the caller's reference to
  // `block`; true when it isn't null.
  bool AssignArrayBlock(Block* block) noexcept {
    block_.Reset(block);
    return block != nullptr;
  }

  // Drops the block (its elements released at zero); the array becomes empty.
  void Release() noexcept { block_.Reset(); }

 private:
  // A new block of `capacity` holding copies of the elements; null (and
  // reported) when out of memory.
  Block* CopyBlock(std::uint32_t capacity) const {
    Block* block = Block::Alloc(capacity);
    if (block == nullptr) {
      ReportArrayAllocFail(capacity, GetCount());
      return nullptr;
    }
    for (std::uint32_t i = 0; i < GetCount(); ++i) block->GetValues()[i] = (*this)[i];
    block->count = GetCount();
    return block;
  }

  bool MakeUnshared() {
    if (block_.IsUnique()) return true;
    Block* block = CopyBlock(block_->capacity);
    if (block == nullptr) return false;
    block_.Reset(block);
    return true;
  }

  using Holder = CountedPtr<Block, &Block::Free>;
  explicit CountedArray(Holder block) noexcept : block_(std::move(block)) {}

  Holder block_;
};

using IndexArray = CountedArray<std::uint32_t>;
using PointerArray = CountedArray<void*>;

}  // namespace WytGuiBase
