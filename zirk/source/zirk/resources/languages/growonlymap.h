// A process-wide map that only grows: many request threads look up while
// one inserts. Lookups take the reader lock, insertions the writer lock, so
// a first lookup never races an insertion. Entries are never replaced or
// removed and std::map nodes do not move, so a pointer a lookup returns
// stays valid for the life of the map.
//
// That also makes a found entry safe to remember: each thread keeps its last
// few hits, tagged with the map's serial number (never reused, so a map made
// at the address of a destroyed one never sees the old hits), and answers a
// repeated lookup from them without touching the lock every thread shares.
// A miss always goes to the map.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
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
    ThreadHits& hits = Hits();
    for (const Hit& hit : hits.kept) {
      if (hit.map == serial_ && Equal(hit.key, key)) return hit.value;
    }
    const Value* found = FindLocked(key);
    if (found != nullptr) {
      hits.kept[hits.next] = Hit{serial_, Key(key), found};
      hits.next = (hits.next + 1) % kThreadHits;
    }
    return found;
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
  static constexpr std::size_t kThreadHits = 8;

  struct Hit {
    std::uint64_t map = 0;  // no map has serial 0
    Key key{};
    const Value* value = nullptr;
  };

  struct ThreadHits {
    std::array<Hit, kThreadHits> kept;
    std::size_t next = 0;
  };

  static ThreadHits& Hits() {
    thread_local ThreadHits hits;
    return hits;
  }

  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  template <class K>
  static bool Equal(const Key& kept, const K& key) {
    const Compare compare;
    return !compare(kept, key) && !compare(key, kept);
  }

  template <class K>
  const Value* FindLocked(const K& key) const {
    const std::shared_lock lock(mutex_);
    const auto found = map_.find(key);
    return found != map_.end() ? &found->second : nullptr;
  }

  const std::uint64_t serial_ = NextSerial();
  mutable std::shared_mutex mutex_;
  std::map<Key, Value, Compare> map_;
};
