#include "h/elementcache.h"

#include "h/csguard.h"
#include "h/lazystatic.h"

void ElementCache::TakeNodes(NodeList* free_list) {
  auto guard = CriticalSectionGuard::Enter(section_, "GetNodes");
  NodeList taken = nodes_.TakeFront(kBatchSize);
  free_list->SpliceFront(taken);
}

void ElementCache::PutNodes(NodeList* list) {
  auto guard = CriticalSectionGuard::Enter(section_, "PutNodes");
  nodes_.SpliceFront(*list);
}

void ElementCache::ClearNodes() {
  auto guard = CriticalSectionGuard::Enter(section_, "ClearNodes");
  while (ElementNode* node = nodes_.PopFront()) delete node;
}

std::size_t ElementCache::GetNodeCount() {
  auto guard = CriticalSectionGuard::Enter(section_, "GetNodeCount");
  return nodes_.GetCount();
}

ElementCache& GetElementCache() {
  return LazyStatic(
      "ElementCache s_cache", [] { return ElementCache(); }, WytGuiBase::LockThreshold::kUnknown);
}

void GetNodes(NodeList* free_list) {
  GetElementCache().TakeNodes(free_list);
  if (!free_list->IsEmpty()) return;
  for (std::size_t i = 0; i < ElementCache::kBatchSize; ++i) {
    if (auto* node = new ElementNode) free_list->PushFront(node);
  }
}

void PutNodes(NodeList* list) {
  if (!list->IsEmpty()) GetElementCache().PutNodes(list);
}
