#include "wytgui/locksitemap.h"

#include "wytgui/random.h"

#include <algorithm>
#include <bit>
#include <new>

namespace WytGuiBase {
namespace {

// Each further level with probability 1/2.
int RandomHeight(int max_levels) {
  return std::min(max_levels, 1 + std::countr_one(GetPseudoRandomNumberEx(0, 0xFFFFFFFF)));
}

}  // namespace

LockSiteMap::~LockSiteMap() {
  for (Node* node = head_[0].load(std::memory_order_relaxed); node != nullptr;) {
    Node* next = node->next[0].load(std::memory_order_relaxed);
    delete node;
    node = next;
  }
}

std::atomic<LockSiteMap::Node*>& LockSiteMap::LinkAfter(Node* node, int level) const {
  return node != nullptr ? node->next[level] : head_[level];
}

LockSiteMap::Node* LockSiteMap::FindPredecessors(std::string_view site, Node** predecessors) const {
  Node* node = nullptr;
  // The node at which the level above stopped: known not to be below `site`.
  Node* bound = nullptr;
  for (int level = kMaxLevels - 1; level >= 0; --level) {
    Node* next = LinkAfter(node, level).load(std::memory_order_acquire);
    while (next != nullptr && next != bound && next->statistics.site < site) {
      node = next;
      next = LinkAfter(node, level).load(std::memory_order_acquire);
    }
    bound = next;
    if (predecessors != nullptr) predecessors[level] = node;
  }
  return bound;
}

LockSiteStatistics* LockSiteMap::Find(std::string_view site) const {
  Node* candidate = FindPredecessors(site, nullptr);
  return candidate != nullptr && candidate->statistics.site == site ? &candidate->statistics
                                                                    : nullptr;
}

LockSiteStatistics* LockSiteMap::Insert(std::string_view site) {
  Node* predecessors[kMaxLevels];
  Node* candidate = FindPredecessors(site, predecessors);
  if (candidate != nullptr && candidate->statistics.site == site) return &candidate->statistics;
  Node* node;
  try {
    node = new Node(site);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const int height = RandomHeight(kMaxLevels);
  for (int level = 0; level < height; ++level) {
    node->next[level].store(LinkAfter(predecessors[level], level).load(std::memory_order_relaxed),
                            std::memory_order_relaxed);
  }
  for (int level = 0; level < height; ++level) {
    LinkAfter(predecessors[level], level).store(node, std::memory_order_release);
  }
  return &node->statistics;
}

}  // namespace WytGuiBase
