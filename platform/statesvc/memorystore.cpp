/*
 * Keeps entries in hash maps split over shards: an operation joins the entry's name into one
 * string, hashes that to a shard and works under the shard's mutex. An entry lives while its
 * expiry is later than the clock's reading, so at expiry == now it is already gone. Expired
 * entries stay in their map until Add overwrites them, Take erases them or Sweep drops them.
 */
#include "statesvc/memorystore.h"

#include <functional>

MemoryStore::MemoryStore(SecondsClock clock) : clock_(std::move(clock)) {}

MemoryStore::Shard& MemoryStore::ShardOf(const std::string& joined) {
  return shards_[std::hash<std::string>{}(joined) % kShards];
}

StoreOutcome MemoryStore::Add(const EntryName& name, SharedValue value, std::int64_t validity) {
  std::string joined = JoinedName(name);
  Shard& shard = ShardOf(joined);
  const std::int64_t now = clock_();
  const std::lock_guard lock(shard.mutex);
  // One lookup serves both cases: a new name gets an empty entry, a known one is left as it is.
  // Added at 100 for 60 seconds, an entry refuses a second Add at 159 and gives way at 160.
  auto [it, added] = shard.entries.try_emplace(std::move(joined));
  if (!added && it->second.expiry > now) return StoreOutcome::kPresent;
  it->second = {std::move(value), now + validity};
  return StoreOutcome::kDone;
}

template <typename Use>
StoreOutcome MemoryStore::OnLiveEntry(const EntryName& name, Use use) {
  const std::string joined = JoinedName(name);
  Shard& shard = ShardOf(joined);
  const std::int64_t now = clock_();
  const std::lock_guard lock(shard.mutex);
  const auto it = shard.entries.find(joined);
  if (it == shard.entries.end() || it->second.expiry <= now) return StoreOutcome::kMissing;
  use(it->second, now);
  return StoreOutcome::kDone;
}

StoreOutcome MemoryStore::Fetch(const EntryName& name, SharedValue* value) {
  return OnLiveEntry(name, [value](const Entry& entry, std::int64_t) { *value = entry.value; });
}

StoreOutcome MemoryStore::Extend(const EntryName& name, std::int64_t validity) {
  return OnLiveEntry(name,
                     [validity](Entry& entry, std::int64_t now) { entry.expiry = now + validity; });
}

StoreOutcome MemoryStore::Remove(const EntryName& name) {
  // Holds a live value until Take has released the shard's lock, so a large one is not freed under
  // it.
  SharedValue dropped;
  return Take(name, &dropped);
}

StoreOutcome MemoryStore::Take(const EntryName& name, SharedValue* value) {
  const std::string joined = JoinedName(name);
  Shard& shard = ShardOf(joined);
  const std::int64_t now = clock_();
  const std::lock_guard lock(shard.mutex);
  const auto it = shard.entries.find(joined);
  if (it == shard.entries.end()) return StoreOutcome::kMissing;
  const bool expired = it->second.expiry <= now;
  // An expired entry is erased as well, but *value stays untouched and the caller hears kMissing.
  if (!expired) *value = std::move(it->second.value);
  shard.entries.erase(it);
  return expired ? StoreOutcome::kMissing : StoreOutcome::kDone;
}

std::size_t MemoryStore::Sweep() {
  const std::int64_t now = clock_();
  std::size_t dropped = 0;
  for (Shard& shard : shards_) {
    const std::lock_guard lock(shard.mutex);
    dropped += std::erase_if(shard.entries,
                             [now](const auto& entry) { return entry.second.expiry <= now; });
  }
  return dropped;
}
