#include "wytgui/particle.h"

#include <cstdint>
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

// Each thread keeps a few free blocks of each class, so that most requests
// of a busy thread take no lock shared with the others. The cache has no
// destructor: what a thread still holds when it ends stays unused.
struct ThreadCache {
  static constexpr std::uint32_t kBlocks = 32;
  FreeBlock* free[kClassCount];
  std::uint32_t count[kClassCount];
};

thread_local ThreadCache thread_cache{};

void* Take(std::size_t index) {
  FreeBlock* block = thread_cache.free[index];
  if (block == nullptr) return Pools()[index].Allocate((index + 1) * kGranule);
  thread_cache.free[index] = block->next;
  --thread_cache.count[index];
  return block;
}

void Give(std::size_t index, void* raw) {
  if (thread_cache.count[index] == ThreadCache::kBlocks) return Pools()[index].Free(raw);
  auto* block = static_cast<FreeBlock*>(raw);
  block->next = thread_cache.free[index];
  thread_cache.free[index] = block;
  ++thread_cache.count[index];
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
  return Take(index);
}

void FreeParticle(void* block, std::size_t size) {
  if (block == nullptr) return;
  std::size_t index = ClassOf(size);
  if (index == kClassCount) {
    std::free(block);
  } else {
    Give(index, block);
  }
}

}  // namespace WytGuiBase
