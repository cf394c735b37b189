// Stable merge sort of a singly linked chain of nodes {element, next}.
#pragma once

namespace WytGuiBase {

namespace Detail {

// Cuts `chain` (two nodes or more) behind its middle; the second half.
template <typename Node>
Node* SplitHalf(Node* chain) {
  Node* slow = chain;
  for (Node* fast = chain->next; fast != nullptr && fast->next != nullptr;
       fast = fast->next->next) {
    slow = slow->next;
  }
  Node* second = slow->next;
  slow->next = nullptr;
  return second;
}

}  // namespace Detail

// Sorts the chain and answers its new first node. `compare` (first element,
// second element, context) answers <0, 0 or >0; without `ascending` the
// order is reversed. Equal elements keep their order. `changed` is set to 1
// when any element moved and left untouched otherwise.
template <typename Node, typename Compare>
Node* SortLinkedList(Node* chain, int& changed, Compare compare, void* context, bool ascending) {
  if (chain == nullptr || chain->next == nullptr) return chain;
  Node* second = SortLinkedList(Detail::SplitHalf(chain), changed, compare, context, ascending);
  Node* first = SortLinkedList(chain, changed, compare, context, ascending);
  Node* merged = nullptr;
  Node** tail = &merged;
  while (first != nullptr && second != nullptr) {
    int order = compare(first->element, second->element, context);
    Node*& taken = (ascending ? order > 0 : order < 0) ? second : first;
    if (&taken == &second) changed = 1;
    *tail = taken;
    tail = &taken->next;
    taken = taken->next;
  }
  *tail = first != nullptr ? first : second;
  return merged;
}

}  // namespace WytGuiBase
