// The process-wide pool of element stacks. Each request object takes a
// stack when it is made and gives it back, its tree released, when it goes,
// so stacks and their free lists are reused from request to request.
//
//   PooledElementStack stack;
//   if (stack.Get() == nullptr) return E_OUTOFMEMORY;
#pragma once

#include "h/elementstack.h"
#include "wytgui/namedcritsec.h"

class ElementStackPool {
 public:
  struct Record;

  ElementStackPool() = default;
  // Frees the pooled stacks.
  ~ElementStackPool();
  ElementStackPool(const ElementStackPool&) = delete;
  ElementStackPool& operator=(const ElementStackPool&) = delete;

  // The most recently returned stack, or a new empty one; null when out of
  // memory.
  Record* Take();
  // Releases the stack's tree and keeps the stack for the next Take.
  void Return(Record* record);
  std::size_t GetCount();

 private:
  WytGuiBase::NamedCriticalSection section_{"OVTZIRK@1.1001 (ElementStackStack)"};
  Record* records_ = nullptr;
  std::size_t count_ = 0;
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
