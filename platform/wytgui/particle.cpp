#include "wytgui/particle.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace WytGuiBase {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClassCount = 32;  // blocks up to 512 bytes
constexpr std::size_t kChunkSize = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// One size class: a free list refilled a chunk at a time. Chunks are never
// given back; their blocks are reused for the process's life.
class Pool {
 public:
  void* Allocate(std::size_t block_size) {
    std::lock_guard lock(mutex_);
    if (free_ == nullptr && !Refill(block_size)) return nullptr;
    FreeBlock* block = free_;
    free_ = block->next;
    return block;
  }

  void Free(void* block) {
    std::lock_guard lock(mutex_);
    Push(block);
  }

 private:
  bool Refill(std::size_t block_size) {
    auto* chunk = static_cast<char*>(std::malloc(kChunkSize));
    if (chunk == nullptr) return false;
    for (std::size_t offset = 0; offset + block_size <= kChunkSize; offset += block_size) {
      Push(chunk + offset);
    }
    return true;
  }

  void Push(void* raw) {
    auto* block = static_cast<FreeBlock*>(raw);
    block->next = free_;
    free_ = block;
  }

  std::mutex mutex_;
  FreeBlock* free_ = nullptr;
};

Pool* Pools() {
  static auto* pools = new Pool[kClassCount];
  return pools;
}

// The size class of a pooled size; kClassCount for heap blocks.
std::size_t ClassOf(std::size_t size) {
  if (!kPooled || size == 0) return kClassCount;
  std::size_t index = (size - 1) / kGranule;
  return index < kClassCount ? index : kClassCount;
}

}  // namespace

void* AllocParticle(std::size_t size) {
  std::size_t index = ClassOf(size);
  if (index == kClassCount) return std::malloc(size ? size : 1);
  return Pools()[index].Allocate((index + 1) * kGranule);
}

void FreeParticle(void* block, std::size_t size) {
  if (block == nullptr) return;
  std::size_t index = ClassOf(size);
  if (index == kClassCount) {
    std::free(block);
  } else {
    Pools()[index].Free(block);
  }
}

}  // namespace WytGuiBase
