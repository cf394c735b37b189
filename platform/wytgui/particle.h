// The particle allocator: fixed-size blocks for the many small records of
// the system (boxes, list nodes, cells, frames, control objects). Blocks of
// one size class are reused; each thread keeps some at hand and trades them
// with the shared pool a batch at a time. A block may be freed on another
// thread than the one that took it. Big blocks come from the heap. Under
// AddressSanitizer every block comes from the heap, so that misuse is caught.
#pragma once

#include <cstddef>

namespace WytGuiBase {

// A block of at least `size` bytes, aligned for any type; null when out of
// memory.
void* AllocParticle(std::size_t size);
// Frees a block; `size` is the one it was allocated with. Null is ignored.
void FreeParticle(void* block, std::size_t size);

// While it lives, every block the calling thread asks for is refused (null),
// as when memory has run out: tests reach the failure paths of their
// allocations with it. Not nested.
class ParticleShortage {
 public:
  ParticleShortage();
  ~ParticleShortage();
  ParticleShortage(const ParticleShortage&) = delete;
  ParticleShortage& operator=(const ParticleShortage&) = delete;
};

// Base of classes whose objects live in particles. `new` gives null when out
// of memory instead of throwing.
class ParticleAllocator {
 public:
  static void* operator new(std::size_t size) noexcept { return AllocParticle(size); }
  static void operator delete(void* block, std::size_t size) noexcept { FreeParticle(block, size); }
};

}  // namespace WytGuiBase
