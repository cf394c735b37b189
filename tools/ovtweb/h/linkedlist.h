// Singly linked lists: a head, a cursor and a count; nodes {element, next}
// from the particle allocator. Elements are pointers, 32-bit numbers or
// texts (AnsiStr, linked while in the list). The cursor stays on the node
// appended last, so appending in a loop doesn't walk the list. PtrStore owns
// its elements; the other lists don't. Not synchronised.
#pragma once

#include "h/mergesort.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>

namespace WytGuiBase {

template <typename T>
struct ListNode : ParticleAllocator {
  explicit ListNode(const T& e) : element(e) {}

  T element;
  ListNode* next = nullptr;
};

template <typename T>
class LinkedList {
 public:
  using Node = ListNode<T>;
  // (first element, second element, context): <0, 0 or >0.
  using Compare = int (*)(const T& a, const T& b, void* context);

  LinkedList() = default;
  LinkedList(const LinkedList&) = delete;
  LinkedList& operator=(const LinkedList&) = delete;
  ~LinkedList() { Clear(); }

  Node* GetHead() const { return head_; }
  Node* GetCursor() const { return cursor_; }
  void SetCursor(Node* node) { cursor_ = node; }
  std::uint32_t GetCount() const { return count_; }

  // Links a new node with `element` behind the last node, found from the
  // cursor (or the head), and puts the cursor on it. False when out of memory.
  bool Append(const T& element) {
    Node* node = new Node(element);
    if (node == nullptr) return false;
    Node* last = cursor_ != nullptr ? cursor_ : head_;
    if (last == nullptr) {
      head_ = node;
    } else {
      while (last->next != nullptr) last = last->next;
      last->next = node;
    }
    cursor_ = node;
    ++count_;
    return true;
  }

  // Appends every element of `source` in order (a list appended to itself
  // doubles); false when memory ran out.
  bool AppendList(const LinkedList& source) {
    Node* node = source.head_;
    for (std::uint32_t n = source.count_; n > 0; --n, node = node->next) {
      if (!Append(node->element)) return false;
    }
    return true;
  }

  // Makes this list a copy of `source` (the elements themselves shared, so
  // meant for lists that don't own them), the cursor on the last node.
  // Nothing when both are the same list; false when memory ran out.
  bool CopyFrom(const LinkedList& source) {
    if (&source == this) return true;
    Clear();
    return AppendList(source);
  }

  // Moves the cursor to the head when it has none, else to its successor;
  // false when it runs off the end.
  bool ToNext() {
    cursor_ = cursor_ != nullptr ? cursor_->next : head_;
    return cursor_ != nullptr;
  }

  // Removes the node at the cursor, moves the cursor to its successor and
  // answers the element; T() when there is no cursor or it isn't in the list.
  T RemoveCurrent() {
    Node** link = &head_;
    while (*link != nullptr && *link != cursor_) link = &(*link)->next;
    if (cursor_ == nullptr || *link == nullptr) return T();
    Node* node = cursor_;
    *link = node->next;
    cursor_ = node->next;
    --count_;
    T element = node->element;
    delete node;
    return element;
  }

  // Makes `node`, which follows `previous` (null when `node` is the head),
  // the head; the cursor stays on its node.
  void MoveToHead(Node* previous, Node* node) {
    if (previous == nullptr) return;
    previous->next = node->next;
    node->next = head_;
    head_ = node;
  }

  // Frees every node (texts are released, other elements untouched).
  void Clear() { FreeChain(Detach()); }

  // Sorts stably (SortLinkedList); the cursor goes to the last node. True
  // when any element moved.
  bool Sort(Compare compare, void* context, bool ascending) {
    int changed = 0;
    head_ = SortLinkedList(head_, changed, compare, context, ascending);
    for (cursor_ = head_; cursor_ != nullptr && cursor_->next != nullptr;) cursor_ = cursor_->next;
    return changed != 0;
  }

 protected:
  // Hands the chain over to the caller; the list is left empty.
  Node* Detach() {
    Node* chain = head_;
    head_ = cursor_ = nullptr;
    count_ = 0;
    return chain;
  }
  static void FreeChain(Node* chain) {
    while (chain != nullptr) {
      Node* next = chain->next;
      delete chain;
      chain = next;
    }
  }

 private:
  Node* head_ = nullptr;
  Node* cursor_ = nullptr;
  std::uint32_t count_ = 0;
};

// A list of texts (each linked while in the queue).
using Queue = LinkedList<AnsiStr>;

// A list that owns the objects it points to: they are deleted with it.
template <typename T>
class PtrStore : public LinkedList<T*> {
 public:
  PtrStore() = default;
  ~PtrStore() { DeleteOwned(); }

  // Detaches the chain, deletes each element, then frees the nodes; the
  // list is left empty.
  void DeleteOwned() {
    auto* chain = this->Detach();
    for (auto* node = chain; node != nullptr; node = node->next) delete node->element;
    this->FreeChain(chain);
  }
};

template <typename T>
bool AppendPointer(LinkedList<T*>& list, T* element) {
  return list.Append(element);
}

template <typename T>
bool AppendPointerList(LinkedList<T*>& target, const LinkedList<T*>& source) {
  return target.AppendList(source);
}

template <typename T>
void DeleteOwnedList(PtrStore<T>& store) {
  store.DeleteOwned();
}

// Advances the cursors of lists that are walked side by side.
struct ParallelListCursor {
  // Each cursor to the head when it has none, else to its successor; false
  // as soon as one of them runs off its list (the later ones then stay).
  template <typename A, typename B, typename C>
  static bool Next(A& a, B& b, C& c) {
    return a.ToNext() && b.ToNext() && c.ToNext();
  }
};

}  // namespace WytGuiBase
