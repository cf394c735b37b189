// A memo of answers that hold for one generation of what they were computed
// from (the store's schema, the action bindings).
//
// Request threads ask the kernel the same few questions over and over; each
// keeps its own memo in a thread_local, so that an answer it met costs no
// shared lock. Every answer holds only while the generation it was computed
// in is current: `HoldFor` empties the memo when the generation moved on. A
// bound on the entries keeps a thread that asks about many objects from
// growing without end: a full memo starts afresh.
//
// Not thread-safe: one memo belongs to one thread. Internal to the kernel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace JuxLib {

template <class Key, class Value, class Hash, std::size_t kMaxEntries,
          class Generation = std::uint64_t>
class GenerationMemo {
 public:
  // Makes the memo hold for `generation`; true when it was emptied for it.
  bool HoldFor(const Generation& generation) {
    if (generation_ == generation) return false;
    entries_.clear();
    generation_ = generation;
    return true;
  }

  // The answer kept for `key`, or null.
  const Value* Find(const Key& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // Keeps `value` as the answer for `key`; the kept answer, valid until the
  // memo changes again.
  const Value& Keep(const Key& key, Value value) {
    if (entries_.size() >= kMaxEntries) entries_.clear();
    return entries_.insert_or_assign(key, std::move(value)).first->second;
  }

  // The answer kept for `key`, else what `compute` answers, kept. `compute`
  // may use this memo itself.
  template <class Compute>
  Value FindOrKeep(const Key& key, Compute compute) {
    if (const Value* kept = Find(key)) return *kept;
    Value value = compute();
    Keep(key, value);
    return value;
  }

 private:
  std::optional<Generation> generation_;
  std::unordered_map<Key, Value, Hash> entries_;
};

}  // namespace JuxLib
