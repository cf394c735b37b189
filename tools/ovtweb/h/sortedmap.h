// SortedMap: an ordered map built as a skip list, for the caches keyed by
// texts (lock-site statistics, list preparation, prepared client files) and
// by kernel objects (class applications, languages). A node takes part in
// levels 0 to its level; a level rises with probability ~0.368 per step, to
// at most 32. The map grows by insertion only and is emptied as a whole.
// Not synchronised: one thread at a time, or under the owner's lock.
#pragma once

#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <cstdint>
#include <new>

namespace WytGuiBase {

inline constexpr int kSortedMapMaxLevel = 32;

// The level of a new node: 0, plus 1 while a pseudo-random draw of 32 bits
// is below 1580030168 (about 2^32 / e), at most kSortedMapMaxLevel.
int DrawSortedMapLevel();

// Text keys by unsigned byte comparison; the null text is the empty text.
struct TextKeyOrder {
  bool operator()(const AnsiStr& a, const AnsiStr& b) const {
    return AnsiStr::Compare(a.View(), b.View()) < 0;
  }
};

// Kernel object keys by their 64-bit object identifier, ascending.
struct ObjectKeyOrder {
  template <typename Object>
  bool operator()(const Object& a, const Object& b) const {
    return a.GetID() < b.GetID();
  }
};

// The value of a node of a set.
struct NoValue {};

template <typename Key, typename Value>
struct SortedMapNode {
  explicit SortedMapNode(const Key& k) : key(k) {}

  SortedMapNode* GetNext(int level) const { return level == 0 ? next : forward[level - 1]; }
  SortedMapNode*& Next(int level) { return level == 0 ? next : forward[level - 1]; }

  Key key;
  SortedMapNode* next = nullptr;
  // The successors at levels 1 to `levels`.
  SortedMapNode** forward = nullptr;
  std::uint32_t levels = 0;
  [[no_unique_address]] Value value{};
};

template <typename Key, typename Value = NoValue, typename Order = TextKeyOrder>
class SortedMap {
 public:
  using Node = SortedMapNode<Key, Value>;
  // Room for the last node visited at each level.
  static constexpr int kPathSize = kSortedMapMaxLevel + 1;

  SortedMap() = default;
  SortedMap(const SortedMap&) = delete;
  SortedMap& operator=(const SortedMap&) = delete;
  ~SortedMap() { Clear(); }

  // The node with `key`, or null.
  Node* Find(const Key& key) const {
    Node* path[kPathSize];
    return FindWithPath(key, path, false);
  }

  // Descends from the highest level, recording in `path` the last node
  // visited at each level (the node after which `key` belongs there), and
  // answers the node with an equal key or null. Without `completePath` it
  // stops at the first equal node it meets, leaving the lower levels of
  // `path` unset; with it the path is complete.
  Node* FindWithPath(const Key& key, Node** path, bool complete_path) const {
    if (head_ == nullptr) return nullptr;
    Order less;
    Node* node = head_;
    Node* found = nullptr;
    for (int level = level_; level >= 0; --level) {
      for (Node* next = node->GetNext(level); next != nullptr && less(next->key, key);
           next = node->GetNext(level)) {
        node = next;
      }
      path[level] = node;
      Node* next = node->GetNext(level);
      if (next != nullptr && !less(key, next->key)) {
        if (!complete_path) return next;
        found = next;
      }
    }
    return found;
  }

  // Inserts `key` and answers its node. When the key is present already:
  // with `failIfPresent` null, else that node, which takes the given key
  // (sharing a text's block). Null when memory runs out.
  Node* Insert(const Key& key, bool fail_if_present) {
    if (head_ == nullptr && (head_ = NewNode(Key(), kSortedMapMaxLevel)) == nullptr) return nullptr;
    Node* path[kPathSize];
    if (Node* existing = FindWithPath(key, path, true)) {
      if (fail_if_present) return nullptr;
      existing->key = key;
      return existing;
    }
    int level = DrawSortedMapLevel();
    Node* node = NewNode(key, level);
    if (node == nullptr) return nullptr;
    for (; level_ < level; ++level_) path[level_ + 1] = head_;
    for (int l = 0; l <= level; ++l) {
      node->Next(l) = path[l]->GetNext(l);
      path[l]->Next(l) = node;
    }
    return node;
  }

  // Frees every node, releasing keys and values; the map becomes empty.
  void Clear() {
    if (head_ == nullptr) return;
    for (Node* node = head_->next; node != nullptr;) {
      Node* next = node->next;
      FreeNode(node);
      node = next;
    }
    FreeNode(head_);
    head_ = nullptr;
    level_ = 0;
  }

  // The nodes in key order: GetFirst, then each node's `next`.
  Node* GetFirst() const { return head_ ? head_->next : nullptr; }
  // The highest level in use.
  int GetLevel() const { return level_; }

 private:
  static Node* NewNode(const Key& key, int levels) {
    void* raw = AllocParticle(sizeof(Node));
    if (raw == nullptr) return nullptr;
    auto** forward =
        levels > 0 ? static_cast<Node**>(AllocParticle(sizeof(Node*) * levels)) : nullptr;
    if (levels > 0 && forward == nullptr) {
      FreeParticle(raw, sizeof(Node));
      return nullptr;
    }
    Node* node = new (raw) Node(key);
    node->forward = forward;
    node->levels = static_cast<std::uint32_t>(levels);
    for (int l = 0; l < levels; ++l) forward[l] = nullptr;
    return node;
  }

  static void FreeNode(Node* node) {
    FreeParticle(node->forward, sizeof(Node*) * node->levels);
    node->~Node();
    FreeParticle(node, sizeof(Node));
  }

  Node* head_ = nullptr;
  int level_ = 0;
};

}  // namespace WytGuiBase
