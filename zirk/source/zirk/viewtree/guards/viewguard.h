// A view guard: one kernel question that shaped a built application view,
// with the inputs it was asked with and the answer it got. A cached view is
// reused only while each of its guards still answers as recorded, so every
// guard repeats exactly one question in Check.
//
// Guards live in particles of the base library's allocator; a guard list
// owns them and deletes them when it is emptied.
#pragma once

#include "com/hresult.h"
#include "wytgui/particle.h"

#include <cstdint>
#include <utility>

class Item;
struct ViewProcessContext;

class ViewGuard : public WytGuiBase::ParticleAllocator {
 public:
  ViewGuard() = default;
  ViewGuard& operator=(const ViewGuard&) = delete;
  virtual ~ViewGuard() = default;

  // S_OK: the question answers as recorded; S_FALSE (1): it answers
  // differently; a failure: it has no answer. `item` is optional (the cache
  // passes none). The base class has no question and answers E_FAIL.
  [[nodiscard]] virtual HRESULT Check(ViewProcessContext& context, Item* item);

 protected:
  // Builders evaluate a guard on the stack and keep a copy of it.
  ViewGuard(const ViewGuard&) = default;
};

// The guards of one side of a built view (the passed or the failed
// conditions), in the order they were recorded. The list owns its guards.
class GuardList {
 public:
  GuardList() = default;
  GuardList(const GuardList&) = delete;
  GuardList& operator=(const GuardList&) = delete;
  ~GuardList() { Clear(); }

  // Appends `guard` at the tail and takes it over. A null guard (one that
  // could not be allocated) answers E_OUTOFMEMORY: a view must not be kept
  // with a guard missing.
  [[nodiscard]] HRESULT Append(ViewGuard* guard);
  // Makes a guard of type G in a particle and appends it.
  template <class G, class... Args>
  [[nodiscard]] HRESULT Add(Args&&... args) {
    return Append(new G(std::forward<Args>(args)...));
  }
  // Deletes every guard.
  void Clear();

  // Checks every guard in order and answers S_OK when each answers
  // `expected`, S_FALSE at the first that does not, or the first failure.
  [[nodiscard]] HRESULT CheckAll(ViewProcessContext& context, HRESULT expected) const;

  std::uint32_t Count() const { return count_; }
  // The guard at `index` in recording order; null past the end.
  ViewGuard* At(std::uint32_t index) const;

 private:
  struct Node : WytGuiBase::ParticleAllocator {
    ViewGuard* guard = nullptr;
    Node* next = nullptr;
  };
  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::uint32_t count_ = 0;
};
