#include "wytgui/particle.h"

#include "wytgui/addresssanitizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace WytGuiBase {
namespace {

#if defined(OVT_ADDRESS_SANITIZER)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kClassCount = 32;  // blocks up to 512 bytes
// Blocks move between a thread and its class's pool this many at a time.
constexpr std::uint32_t kBatch = 32;
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kCacheLine = 64;

struct FreeBlock {
  FreeBlock* next;
  // On the pool's stack, in a batch's first block: the next batch.
  FreeBlock* next_batch;
};
static_assert(sizeof(FreeBlock) <= kGranule);

// One size class: a stack of full batches, refilled a chunk at a time.
// Chunks are never given back; their blocks are reused for the process's
// life. A batch is a run of blocks side by side when carved, so that the
// blocks one thread works with do not share cache lines with another's.
class alignas(kCacheLine) Pool {
 public:
  // A list of kBatch blocks; null when out of memory.
  FreeBlock* TakeBatch(std::size_t block_size) {
    std::lock_guard lock(mutex_);
    if (batches_ == nullptr && !Refill(block_size)) return nullptr;
    FreeBlock* batch = batches_;
    batches_ = batch->next_batch;
    return batch;
  }

  // Takes back a list of kBatch blocks.
  void GiveBatch(FreeBlock* batch) {
    std::lock_guard lock(mutex_);
    Push(batch);
  }

 private:
  bool Refill(std::size_t block_size) {
    const std::size_t batch_size = kBatch * block_size;
    const std::size_t batches = std::max<std::size_t>(1, kChunkSize / batch_size);
    auto* chunk = static_cast<char*>(std::aligned_alloc(kCacheLine, batches * batch_size));
    if (chunk == nullptr) return false;
    for (std::size_t b = 0; b < batches; ++b) {
      char* first = chunk + b * batch_size;
      for (std::uint32_t i = 0; i < kBatch; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(first + i * block_size);
        block->next =
            i + 1 < kBatch ? reinterpret_cast<FreeBlock*>(first + (i + 1) * block_size) : nullptr;
      }
      Push(reinterpret_cast<FreeBlock*>(first));
    }
    return true;
  }

  void Push(FreeBlock* batch) {
    batch->next_batch = batches_;
    batches_ = batch;
  }

  std::mutex mutex_;
  FreeBlock* batches_ = nullptr;
};

Pool* Pools() {
  static auto* pools = new Pool[kClassCount];
  return pools;
}

// Each thread keeps up to two batches of free blocks of each class, so that
// most requests of a busy thread take no lock shared with the others. The
// cache has no destructor: what a thread still holds when it ends stays
// unused.
struct ThreadCache {
  FreeBlock* free[kClassCount];
  std::uint32_t count[kClassCount];
};

thread_local ThreadCache thread_cache{};

void* Take(std::size_t index) {
  ThreadCache& cache = thread_cache;
  FreeBlock* block = cache.free[index];
  if (block == nullptr) {
    block = Pools()[index].TakeBatch((index + 1) * kGranule);
    if (block == nullptr) return nullptr;
    cache.count[index] = kBatch;
  }
  cache.free[index] = block->next;
  --cache.count[index];
  return block;
}

void Give(std::size_t index, void* raw) {
  ThreadCache& cache = thread_cache;
  auto* block = static_cast<FreeBlock*>(raw);
  block->next = cache.free[index];
  cache.free[index] = block;
  if (++cache.count[index] < 2 * kBatch) return;
  // The newest blocks stay: they are the likeliest in this core's cache.
  FreeBlock* last = block;
  for (std::uint32_t i = 1; i < kBatch; ++i) last = last->next;
  FreeBlock* batch = last->next;
  last->next = nullptr;
  cache.count[index] = kBatch;
  Pools()[index].GiveBatch(batch);
}

// The size class of a pooled size; kClassCount for heap blocks.
std::size_t ClassOf(std::size_t size) {
  if (!kPooled || size == 0) return kClassCount;
  std::size_t index = (size - 1) / kGranule;
  return index < kClassCount ? index : kClassCount;
}

}  // namespace

namespace {

thread_local bool t_short_of_particles = false;

}  // namespace

ParticleShortage::ParticleShortage() { t_short_of_particles = true; }
ParticleShortage::~ParticleShortage() { t_short_of_particles = false; }

void* AllocParticle(std::size_t size) {
  if (t_short_of_particles) return nullptr;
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
