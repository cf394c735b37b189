// Per-site statistics of a timed lock: one record per place of use (the lock
// site), created on first use and kept as long as the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

struct LockSiteStatistics {
  explicit LockSiteStatistics(std::string_view site_name) : site(site_name) {}

  const std::string site;
  // Changed only by the thread that holds the lock.
  std::uint64_t wait_count = 0;
  std::uint64_t wait_ticks = 0;
  std::uint64_t hold_count = 0;
  std::uint64_t hold_ticks = 0;
};

// The records of one lock ordered by site text (bytes compared unsigned), in
// a skip list that never loses a node while the map lives. Lookups take no
// lock and may run while another thread inserts: every link is published
// with a release store after its node is complete and read with an acquire
// load. Inserts must be serialised by the caller.
class LockSiteMap {
 public:
  LockSiteMap() = default;
  ~LockSiteMap();
  LockSiteMap(const LockSiteMap&) = delete;
  LockSiteMap& operator=(const LockSiteMap&) = delete;

  // The record of `site`, or null.
  LockSiteStatistics* Find(std::string_view site) const;
  // The record of `site`, created when missing; null when out of memory.
  LockSiteStatistics* Insert(std::string_view site);

 private:
  static constexpr int kMaxLevels = 12;

  struct Node {
    explicit Node(std::string_view site) : statistics(site) {}
    LockSiteStatistics statistics;
    std::atomic<Node*> next[kMaxLevels] = {};
  };

  // The last node of each level whose site compares below `site`; head_ (as
  // null) where none does. The node that would hold `site` follows the
  // level-0 entry.
  Node* FindPredecessors(std::string_view site, Node** predecessors) const;
  std::atomic<Node*>& LinkAfter(Node* node, int level) const;

  mutable std::atomic<Node*> head_[kMaxLevels] = {};
};

}  // namespace WytGuiBase
