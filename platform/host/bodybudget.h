// BodyBudget: the bytes of all request bodies in flight together, in memory
// and in temporary files. A body takes its share before its bytes are kept,
// and the share returns to the budget when the body is let go, so that many
// large bodies at once cannot take the host's memory or disk: a request
// whose body finds the budget spent is answered 503.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class BodyBudget : public std::enable_shared_from_this<BodyBudget> {
 public:
  // A body's share; given back when destroyed. Empty shares hold nothing.
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept;
    Share& operator=(Share&& other) noexcept;
    ~Share();

    // Takes `bytes` more; false, leaving the share as it was, when the
    // budget cannot spare them.
    bool Grow(std::uint64_t bytes);
    std::uint64_t size() const { return size_; }

   private:
    friend class BodyBudget;
    explicit Share(std::shared_ptr<BodyBudget> budget) : budget_(std::move(budget)) {}
    void Release();

    std::shared_ptr<BodyBudget> budget_;
    std::uint64_t size_ = 0;
  };

  static std::shared_ptr<BodyBudget> Create(std::uint64_t capacity);

  // A share of `bytes`; nothing when the budget cannot spare them.
  std::optional<Share> Take(std::uint64_t bytes);
  std::uint64_t InUse() const;

 private:
  explicit BodyBudget(std::uint64_t capacity) : capacity_(capacity) {}
  bool Reserve(std::uint64_t bytes);
  void Return(std::uint64_t bytes);

  const std::uint64_t capacity_;
  mutable std::mutex mutex_;
  std::uint64_t in_use_ = 0;  // under mutex_
};
