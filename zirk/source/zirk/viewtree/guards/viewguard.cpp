/*
 * Keeps guards in a singly linked list that owns them and asks them in recording order. CheckAll
 * stops at the first guard that fails or answers otherwise than expected, so later guards are not
 * asked.
 */
#include "viewtree/guards/viewguard.h"

HRESULT ViewGuard::Check(ViewProcessContext&, Item*) { return E_FAIL; }

HRESULT GuardList::Append(ViewGuard* guard) {
  if (guard == nullptr) return E_OUTOFMEMORY;
  Node* node = new Node;
  if (node == nullptr) {
    // Ownership passed with the call, so the guard is deleted even when it cannot be listed.
    delete guard;
    return E_OUTOFMEMORY;
  }
  node->guard = guard;
  (tail_ != nullptr ? tail_->next : head_) = node;
  tail_ = node;
  ++count_;
  return S_OK;
}

void GuardList::Clear() {
  while (head_ != nullptr) {
    // Read before the node that holds it is deleted.
    Node* next = head_->next;
    delete head_->guard;
    delete head_;
    head_ = next;
  }
  tail_ = nullptr;
  count_ = 0;
}

HRESULT GuardList::CheckAll(ViewProcessContext& context, HRESULT expected) const {
  for (const Node* node = head_; node != nullptr; node = node->next) {
    const HRESULT answer = node->guard->Check(context, nullptr);
    if (FAILED(answer)) return answer;
    if (answer != expected) return S_FALSE;
  }
  return S_OK;
}

ViewGuard* GuardList::At(std::uint32_t index) const {
  const Node* node = head_;
  for (; node != nullptr && index > 0; --index) node = node->next;
  return node != nullptr ? node->guard : nullptr;
}
