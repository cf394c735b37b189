// A process-wide map that only grows: many request threads look up while
// one inserts. Lookups take the reader lock, insertions the writer lock, so
// a first lookup never races an insertion. Entries are never replaced or
// removed and std::map nodes do not move, so a pointer a lookup returns
// stays valid for the life of the map.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <utility>

template <class Key, class Value, class Compare = std::less<>>
class GrowOnlyMap {
 public:
  // Null when `key` is missing.
  template <class K>
  const Value* Find(const K& key) const {
    const std::shared_lock lock(mutex_);
    const auto found = map_.find(key);
    return found != map_.end() ? &found->second : nullptr;
  }

  // The entry of `key`: the one present, else `value` inserted.
  const Value& Insert(Key key, Value value) {
    const std::unique_lock lock(mutex_);
    return map_.try_emplace(std::move(key), std::move(value)).first->second;
  }

  std::size_t Size() const {
    const std::shared_lock lock(mutex_);
    return map_.size();
  }

 private:
  mutable std::shared_mutex mutex_;
  std::map<Key, Value, Compare> map_;
};
