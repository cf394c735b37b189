#include "h/elementstackpool.h"

#include "h/csguard.h"
#include "h/lazystatic.h"
#include "wytgui/particle.h"

#include <atomic>
#include <cstdint>

struct ElementStackPool::Record : WytGuiBase::ParticleAllocator {
  ElementStack stack;
  Record* next = nullptr;
};

namespace {

// The calling thread's stripe number, handed out in turn at its first use;
// constant-initialised, so that no guard is checked.
thread_local std::size_t t_stripe = SIZE_MAX;

}  // namespace

ElementStackPool::~ElementStackPool() {
  for (Stripe& stripe : stripes_) {
    while (Record* record = stripe.records) {
      stripe.records = record->next;
      delete record;
    }
  }
}

std::size_t ElementStackPool::ThreadStripe() {
  static std::atomic<std::size_t> next{0};
  if (t_stripe == SIZE_MAX) t_stripe = next.fetch_add(1, std::memory_order_relaxed) % kStripes;
  return t_stripe;
}

ElementStackPool::Record* ElementStackPool::Take() {
  const std::size_t own = ThreadStripe();
  for (std::size_t i = 0; i < kStripes; ++i) {
    Stripe& stripe = stripes_[(own + i) % kStripes];
    auto guard = CriticalSectionGuard::Enter(stripe.section, "CZIRKControl::ctor");
    if (Record* record = stripe.records) {
      stripe.records = record->next;
      --stripe.count;
      return record;
    }
  }
  return new Record;
}

void ElementStackPool::Return(Record* record) {
  record->stack.ReleaseNodes();
  Stripe& stripe = stripes_[ThreadStripe()];
  auto guard = CriticalSectionGuard::Enter(stripe.section, "CZIRKControl::dtor");
  record->next = stripe.records;
  stripe.records = record;
  ++stripe.count;
}

std::size_t ElementStackPool::GetCount() {
  std::size_t count = 0;
  for (Stripe& stripe : stripes_) {
    auto guard = CriticalSectionGuard::Enter(stripe.section, "GetCount");
    count += stripe.count;
  }
  return count;
}

ElementStackPool& GetElementStackPool() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetElementStack"), [] { return ElementStackPool(); });
}

PooledElementStack::PooledElementStack()
    : record_(GetElementStackPool().Take()),
      stack_(record_ != nullptr ? &record_->stack : nullptr) {}

PooledElementStack::~PooledElementStack() {
  if (record_ != nullptr) GetElementStackPool().Return(record_);
}
