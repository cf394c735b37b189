// MemoryStore: entries in the process's memory, in shards with a lock each
// so that request threads seldom wait for one another. Lost on exit.
#pragma once

#include "statesvc/entrystore.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

class MemoryStore : public EntryStore {
 public:
  explicit MemoryStore(SecondsClock clock);

  StoreOutcome Add(const EntryName& name, SharedValue value, std::int64_t validity) override;
  StoreOutcome Fetch(const EntryName& name, SharedValue* value) override;
  StoreOutcome Extend(const EntryName& name, std::int64_t validity) override;
  StoreOutcome Remove(const EntryName& name) override;
  StoreOutcome Take(const EntryName& name, SharedValue* value) override;

  // Drops the expired entries; the number dropped.
  std::size_t Sweep();

 private:
  struct Entry {
    SharedValue value;
    std::int64_t expiry = 0;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
  };
  static constexpr std::size_t kShards = 32;

  Shard& ShardOf(const std::string& joined);
  // Runs use(entry, now) under the shard's lock when the entry lives.
  template <typename Use>
  StoreOutcome OnLiveEntry(const EntryName& name, Use use);

  const SecondsClock clock_;
  std::array<Shard, kShards> shards_;
};
