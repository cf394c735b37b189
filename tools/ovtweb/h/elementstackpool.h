// The process-wide pool of element stacks. Each request object takes a
// stack when it is made and gives it back, its tree released, when it goes,
// so stacks and their free lists are reused from request to request. Every
// request thread does both, so each thread keeps its stacks on a stripe of
// its own: the threads take no lock in common, and a stack stays with the
// thread whose caches hold its free lists. A thread whose stripe is empty
// takes from the others before it makes a stack.
//
//   PooledElementStack stack;
//   if (stack.Get() == nullptr) return E_OUTOFMEMORY;
#pragma once

#include "h/elementstack.h"
#include "wytgui/namedcritsec.h"

#include <array>
#include <cstddef>

class ElementStackPool {
 public:
  struct Record;

  ElementStackPool() = default;
  // Frees the pooled stacks.
  ~ElementStackPool();
  ElementStackPool(const ElementStackPool&) = delete;
  ElementStackPool& operator=(const ElementStackPool&) = delete;

  // The stack returned last to the calling thread's stripe, else one of
  // another stripe, else a new empty one; null when out of memory.
  Record* Take();
  // Releases the stack's tree and keeps the stack on the calling thread's
  // stripe for the next Take.
  void Return(Record* record);
  std::size_t GetCount();

 private:
  static constexpr std::size_t kStripes = 16;
  struct alignas(64) Stripe {
    WytGuiBase::NamedCriticalSection section{"OVTZIRK@1.1001 (ElementStackStack)"};
    Record* records = nullptr;
    std::size_t count = 0;
  };

  std::array<Stripe, kStripes> stripes_;
};

// The pool, created on first use.
ElementStackPool& GetElementStackPool();

// A stack taken from the pool for the holder's lifetime.
class PooledElementStack {
 public:
  PooledElementStack();
  ~PooledElementStack();
  PooledElementStack(const PooledElementStack&) = delete;
  PooledElementStack& operator=(const PooledElementStack&) = delete;

  // Null when no stack could be had. Inline: every element a writer opens
  // or closes asks for it.
  ElementStack* Get() const { return stack_; }

 private:
  ElementStackPool::Record* record_;
  ElementStack* stack_;
};
