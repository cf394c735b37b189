// Counts the calls of operator new on the calling thread, and the bytes
// they asked for, while a count is on: the program's operator new and
// delete are replaced, so one source file of a program includes this
// header.
//
//   AllocationCount count;
//   RunSomething();
//   EXPECT_EQ(count.Calls(), 0);
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

class AllocationCount {
 public:
  AllocationCount() : previous_(active_) { active_ = this; }
  ~AllocationCount() { active_ = previous_; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  std::int64_t Calls() const { return calls_; }
  std::int64_t Bytes() const { return bytes_; }

  // Operator new's allocation.
  static void* Allocate(std::size_t size) noexcept {
    if (active_) {
      ++active_->calls_;
      active_->bytes_ += static_cast<std::int64_t>(size);
    }
    return std::malloc(size == 0 ? 1 : size);
  }

 private:
  static inline thread_local AllocationCount* active_ = nullptr;
  AllocationCount* previous_;
  std::int64_t calls_ = 0;
  std::int64_t bytes_ = 0;
};

// Every plain form is replaced, so that memory a library takes with one
// form and gives back with another meets the same allocator.
void* operator new(std::size_t size) {
  if (void* memory = AllocationCount::Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = AllocationCount::Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationCount::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationCount::Allocate(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
