/*
 * Lends out element stacks and takes them back for reuse. Idle records lie in linked lists, one
 * per stripe, each guarded by its own critical section. A PooledElementStack takes a record when
 * it is made and returns it when it is destroyed.
 */
#include "h/elementstackpool.h"

#include "com/threadstripe.h"
#include "h/csguard.h"
#include "h/lazystatic.h"
#include "wytgui/particle.h"

struct ElementStackPool::Record : WytGuiBase::ParticleAllocator {
  ElementStack stack;
  Record* next = nullptr;
};

ElementStackPool::~ElementStackPool() {
  for (Stripe& stripe : stripes_) {
    while (Record* record = stripe.records) {
      stripe.records = record->next;
      delete record;
    }
  }
}

ElementStackPool::Record* ElementStackPool::Take() {
  const std::size_t own = ThreadStripe(kStripes);
  // Starts at the thread's own stripe and wraps round through the others, so a new record is made
  // only after every stripe was found empty.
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
  // Done before the section is entered, so the stripe isn't locked while the nodes go to the
  // cache.
  record->stack.ReleaseNodes();
  Stripe& stripe = stripes_[ThreadStripe(kStripes)];
  auto guard = CriticalSectionGuard::Enter(stripe.section, "CZIRKControl::dtor");
  record->next = stripe.records;
  stripe.records = record;
  ++stripe.count;
}

std::size_t ElementStackPool::GetCount() {
  // The stripes are locked one after another, so the sum may be out of date while other threads
  // take or return stacks.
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
