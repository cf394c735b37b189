// ElementNode: one element of a page-data tree, and NodeList, the chain in
// which nodes circulate. A node is in exactly one place: a tree (as root or
// as a child), the free list of an element stack, or the process-wide node
// cache (elementcache.h). Nodes are never freed during normal work; they
// keep their attribute slots and the blocks of their shorter strings, so
// that a request builds its page without allocating per element.
#pragma once

#include "com/hresult.h"
#include "h/elementvalue.h"
#include "h/schemainfo.h"
#include "wytgui/ansistr.h"
#include "wytgui/particle.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

class ElementNode;
class StrBuffer;

// A singly linked list of nodes, linked through the nodes themselves; the
// children of a node in document order, or a free list.
class NodeList {
 public:
  NodeList() = default;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  NodeList(NodeList&& other) noexcept { SpliceFront(other); }

  bool IsEmpty() const { return head_ == nullptr; }
  std::size_t GetCount() const { return count_; }
  ElementNode* GetFirst() const { return head_; }

  inline void PushFront(ElementNode* node);
  inline void PushBack(ElementNode* node);
  inline ElementNode* PopFront();
  // Moves every node of `other` in front of this list's nodes.
  inline void SpliceFront(NodeList& other);
  // Moves up to `count` nodes from the front into the list returned.
  NodeList TakeFront(std::size_t count);

 private:
  ElementNode* head_ = nullptr;
  ElementNode* tail_ = nullptr;
  std::size_t count_ = 0;
};

class ElementNode : public WytGuiBase::ParticleAllocator {
 public:
  // Attribute slots of a node: enough for most schemas, so that a node
  // rarely needs new slots when it changes schema.
  static constexpr std::uint32_t kMinAttributeSlots = 100;
  // Strings of this many bytes or more are released on reset rather than
  // kept, so that rare large values don't stay pinned in the cache.
  static constexpr std::uint32_t kReleaseSize = 1025;

  // A node with no schema and no slots; its text is a string to be escaped.
  ElementNode() = default;
  ~ElementNode();
  ElementNode(const ElementNode&) = delete;
  ElementNode& operator=(const ElementNode&) = delete;

  // --- Building (the element stack's side) ---

  // Makes a reset node an element of `schema` with the text of `text` (none
  // keeps the empty text) and gives it at least the schema's attribute
  // slots; without memory for them it has none.
  void Init(const CmGen::SchemaInfo& schema, std::uint8_t element, const ElementValue* text,
            bool escape);
  // The text from `value` (absent leaves it), escaped in XML when `escape`.
  void SetText(const ElementValue& value, bool escape);
  // Attribute `index` from `value`; an absent value leaves the slot. Slots
  // past the schema's attributes take a value but are never written out.
  // E_UNEXPECTED when `index` is not below the capacity.
  HRESULT SetAttribute(std::uint32_t index, const ElementValue& value);
  // Appends `child` to the children.
  void AddChild(ElementNode* child);
  // Puts `child` before the children.
  void AddChildFront(ElementNode* child);
  // Empties the node and moves its whole subtree, but not the node itself,
  // to the front of `free_list`.
  void Reset(NodeList* free_list);

  // --- Reading ---

  const CmGen::SchemaInfo& GetSchema() const { return schema_; }
  std::uint8_t GetElement() const { return element_; }
  const WytGuiBase::AnsiStr& GetText() const { return text_.text; }
  // JSON quotes and escapes a string; a number or boolean is written bare.
  bool IsTextString() const { return text_.is_string; }
  bool GetEscapeText() const { return escape_text_; }
  std::uint32_t GetCapacity() const { return capacity_; }
  // `index` below GetCapacity.
  const WytGuiBase::AnsiStr& GetAttribute(std::uint32_t index) const {
    return attributes_[index].text;
  }
  bool IsAttributeString(std::uint32_t index) const { return attributes_[index].is_string; }
  // Calls `visit(index)` for each attribute set since the last reset whose
  // index is below `end`, in index order.
  template <typename Visit>
  void ForEachSetAttribute(std::uint32_t end, Visit&& visit) const;
  ElementNode* GetParent() const { return parent_; }
  // The next sibling, or the next node of the list that holds this one.
  ElementNode* GetNext() const { return next_; }
  const NodeList& GetChildren() const { return children_; }

  // --- Serialisation (pagedatajson.cpp, pagedataxml.cpp) ---

  // The node and its subtree as one JSON object, with long keys ("p$caption")
  // or, when `tiny`, the schema's short keys. Out of memory is left to the
  // buffer's status, so the result is S_OK.
  HRESULT SerializeJSON(StrBuffer& buffer, bool tiny) const;
  // The node and its subtree as one XML element; S_OK as above.
  HRESULT SerializeXML(StrBuffer& buffer) const;

 private:
  friend class NodeList;
  friend class JsonWriter;

  // A counted text and whether JSON writes it as a string.
  struct Slot {
    WytGuiBase::AnsiStr text;
    bool is_string = true;
  };

  static void Assign(Slot& slot, const ElementValue& value);
  static void Empty(Slot& slot);
  void MakeSlots(std::uint32_t attribute_count);

  CmGen::SchemaInfo schema_;
  std::uint8_t element_ = 0;
  bool escape_text_ = true;
  // Set while the JSON writer has written this node in its parent's members.
  mutable bool written_ = false;
  Slot text_;
  std::unique_ptr<Slot[]> attributes_;
  std::uint32_t capacity_ = 0;
  // Bit i: slot i was set since the last reset. Schemas have few of their
  // attributes set per element, so the writers and the reset visit only
  // those rather than every slot below the highest one.
  static constexpr std::uint32_t kMaxSlots = 256;
  std::array<std::uint64_t, kMaxSlots / 64> set_slots_{};
  ElementNode* parent_ = nullptr;
  ElementNode* next_ = nullptr;
  NodeList children_;
};

template <typename Visit>
void ElementNode::ForEachSetAttribute(std::uint32_t end, Visit&& visit) const {
  for (std::uint32_t word = 0; word < set_slots_.size() && word * 64 < end; ++word) {
    for (std::uint64_t bits = set_slots_[word]; bits != 0; bits &= bits - 1) {
      const std::uint32_t index = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
      if (index >= end) return;
      visit(index);
    }
  }
}

void NodeList::PushFront(ElementNode* node) {
  node->next_ = head_;
  head_ = node;
  if (tail_ == nullptr) tail_ = node;
  ++count_;
}

void NodeList::PushBack(ElementNode* node) {
  node->next_ = nullptr;
  if (tail_ == nullptr) {
    head_ = node;
  } else {
    tail_->next_ = node;
  }
  tail_ = node;
  ++count_;
}

ElementNode* NodeList::PopFront() {
  ElementNode* node = head_;
  if (node == nullptr) return nullptr;
  head_ = node->next_;
  if (head_ == nullptr) tail_ = nullptr;
  node->next_ = nullptr;
  --count_;
  return node;
}

void NodeList::SpliceFront(NodeList& other) {
  if (other.head_ == nullptr) return;
  other.tail_->next_ = head_;
  if (tail_ == nullptr) tail_ = other.tail_;
  head_ = other.head_;
  count_ += other.count_;
  other.head_ = other.tail_ = nullptr;
  other.count_ = 0;
}
