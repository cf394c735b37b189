/*
 * Checks that particle blocks are aligned, writable over their full size, never shared while in
 * use, and null when memory cannot be had. The loops take far more than the 64 blocks at which a
 * thread hands a batch back, so in a pooled build blocks pass through the shared pools as well as
 * the thread's own lists.
 */
#include "wytgui/particle.h"

#include "wytgui/addresssanitizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#if defined(OVT_ADDRESS_SANITIZER)
// Under ASan particles come from malloc; let it answer null as the release
// build does instead of stopping the process.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace {

using WytGuiBase::AllocParticle;
using WytGuiBase::FreeParticle;

struct Node : WytGuiBase::ParticleAllocator {
  std::int64_t value = 7;
  Node* next = nullptr;
};

TEST(ParticleTest, BlocksAreAlignedUsableAndReused) {
  // 512 is the last pooled size and 513 the first from the heap.
  for (std::size_t size : {1u, 8u, 16u, 24u, 100u, 512u, 513u, 4096u}) {
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
      void* block = AllocParticle(size);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
      std::memset(block, 0xAB, size);
      blocks.push_back(block);
    }
    // The size must match the request, since it alone selects the pool or the heap.
    for (void* block : blocks) FreeParticle(block, size);
  }
  FreeParticle(nullptr, 16);

  Node* node = new Node;
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->value, 7);
  delete node;
}

TEST(ParticleTest, ThreadsShareThePools) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      // Nothing is asserted here; damaged lists could show as a crash or a hang.
      std::vector<Node*> nodes;
      for (int i = 0; i < 2000; ++i) nodes.push_back(new Node);
      for (Node* node : nodes) delete node;
    });
  }
  for (std::thread& thread : threads) thread.join();
}

// Blocks freed on another thread go back into use there: no block is handed
// out twice while it lives, whichever thread took or freed it.
TEST(ParticleTest, BlocksFreedOnOtherThreadsAreNeverHandedOutTwice) {
  constexpr int kThreads = 4;
  constexpr int kBlocks = 3000;
  // Sized before the threads start, and each thread fills a vector of its own, so no lock is
  // needed.
  std::vector<std::vector<void*>> taken(kThreads);
  auto take = [](std::vector<void*>& blocks) {
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(AllocParticle(16));
  };
  std::vector<std::thread> threads;
  for (std::vector<void*>& blocks : taken) threads.emplace_back(take, std::ref(blocks));
  for (std::thread& thread : threads) thread.join();
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&taken, &take, t] {
      // Frees the blocks its neighbour took, then takes as many again.
      std::vector<void*>& freed = taken[(t + 1) % kThreads];
      // Thread 3 wraps round to list 0, so each list is still touched by one thread only.
      for (int i = 0; i < kBlocks / 2; ++i) FreeParticle(freed[i], 16);
      std::vector<void*> again;
      take(again);
      // Overwrites the freed pointers with live ones; the surplus half is freed next, leaving 3000
      // live blocks in each list.
      std::copy(again.begin(), again.begin() + kBlocks / 2, freed.begin());
      for (std::size_t i = kBlocks / 2; i < again.size(); ++i) FreeParticle(again[i], 16);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<void*> live;
  for (const std::vector<void*>& blocks : taken) {
    for (void* block : blocks) {
      ASSERT_NE(block, nullptr);
      // One set spans all four lists, so a block given to two threads fails the second insert.
      EXPECT_TRUE(live.insert(block).second) << "handed out twice: " << block;
    }
  }
  for (void* block : live) FreeParticle(block, 16);
}

// Far above the pooled sizes, so the request goes to malloc, which cannot meet it.
TEST(ParticleTest, OutOfMemoryIsNull) { EXPECT_EQ(AllocParticle(SIZE_MAX - 4096), nullptr); }

}  // namespace
