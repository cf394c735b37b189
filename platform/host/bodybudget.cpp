/*
 * Counts bytes against a fixed capacity under one lock and hands them out as movable shares. Each
 * share keeps the budget alive through a shared pointer and returns its bytes when released.
 */
#include "host/bodybudget.h"

#include <utility>

BodyBudget::Share::Share(Share&& other) noexcept
    : budget_(std::move(other.budget_)), size_(std::exchange(other.size_, 0)) {}

BodyBudget::Share& BodyBudget::Share::operator=(Share&& other) noexcept {
  // Without this test a self-move would release the share's bytes.
  if (this != &other) {
    Release();
    budget_ = std::move(other.budget_);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

BodyBudget::Share::~Share() { Release(); }

bool BodyBudget::Share::Grow(std::uint64_t bytes) {
  if (!budget_ || !budget_->Reserve(bytes)) return false;
  size_ += bytes;
  return true;
}

void BodyBudget::Share::Release() {
  // A moved-from share has no budget, so its bytes are returned just once.
  if (budget_) budget_->Return(size_);
  size_ = 0;
}

std::shared_ptr<BodyBudget> BodyBudget::Create(std::uint64_t capacity) {
  return std::shared_ptr<BodyBudget>(new BodyBudget(capacity));
}

std::optional<BodyBudget::Share> BodyBudget::Take(std::uint64_t bytes) {
  Share share(shared_from_this());
  // A refused share still has size 0, so destroying it returns nothing.
  if (!share.Grow(bytes)) return std::nullopt;
  return share;
}

std::uint64_t BodyBudget::InUse() const {
  const std::lock_guard lock(mutex_);
  return in_use_;
}

bool BodyBudget::Reserve(std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  // Written as a subtraction because in_use_ + bytes could overflow; in_use_ never exceeds
  // capacity_.
  if (bytes > capacity_ - in_use_) return false;
  in_use_ += bytes;
  return true;
}

void BodyBudget::Return(std::uint64_t bytes) {
  const std::lock_guard lock(mutex_);
  in_use_ -= bytes;
}
