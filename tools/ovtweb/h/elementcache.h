// The process-wide node cache: element nodes that no stack holds, kept
// with their attribute slots and string blocks for the next tree. Stacks
// take nodes a hundred at a time (GetNodes) and give a whole tree back at
// once (PutNodes), so its lock is taken once per hundred nodes on the way in
// and once per tree on the way out. Its nodes are freed when the library
// unloads.
#pragma once

#include "h/elementnode.h"
#include "wytgui/namedcritsec.h"

#include <cstddef>

class ElementCache {
 public:
  // Nodes a refill moves, and that a stack allocates when the cache is dry.
  static constexpr std::size_t kBatchSize = 100;

  ElementCache() = default;
  ~ElementCache() { ClearNodes(); }
  ElementCache(const ElementCache&) = delete;
  ElementCache& operator=(const ElementCache&) = delete;

  // Moves up to kBatchSize nodes to the front of `free_list`.
  void TakeNodes(NodeList* free_list);
  // Moves every node of `list` into the cache.
  void PutNodes(NodeList* list);
  // Frees every node that the cache holds.
  void ClearNodes();
  std::size_t GetNodeCount();

 private:
  WytGuiBase::NamedCriticalSection section_{"ElementCache"};
  NodeList nodes_;
};

// The cache, created on first use (lock site "ElementCache s_cache", the
// unknown threshold class: named after the static it builds).
ElementCache& GetElementCache();

// Refills an empty `free_list`: from the cache when it holds nodes, else with
// kBatchSize new ones (fewer when memory runs out).
void GetNodes(NodeList* free_list);
// Moves `list` into the cache; an empty list leaves the cache alone.
void PutNodes(NodeList* list);
