#include "h/elementstackpool.h"

#include "h/csguard.h"
#include "h/lazystatic.h"
#include "wytgui/particle.h"

struct ElementStackPool::Record : WytGuiBase::ParticleAllocator {
  ElementStack stack;
  Record* next = nullptr;
};

ElementStackPool::~ElementStackPool() {
  while (Record* record = records_) {
    records_ = record->next;
    delete record;
  }
}

ElementStackPool::Record* ElementStackPool::Take() {
  {
    auto guard = CriticalSectionGuard::Enter(section_, "CZIRKControl::ctor");
    if (Record* record = records_) {
      records_ = record->next;
      --count_;
      return record;
    }
  }
  return new Record;
}

void ElementStackPool::Return(Record* record) {
  record->stack.ReleaseNodes();
  auto guard = CriticalSectionGuard::Enter(section_, "CZIRKControl::dtor");
  record->next = records_;
  records_ = record;
  ++count_;
}

std::size_t ElementStackPool::GetCount() {
  auto guard = CriticalSectionGuard::Enter(section_, "GetCount");
  return count_;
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
