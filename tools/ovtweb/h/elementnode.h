// ElementNode: one element of a page-data tree, and NodeList, the chain in
// which nodes circulate. A node is in exactly one place: a tree (as root or
// as a child), the free list of an element stack, or the process-wide node
// cache (elementcache.h). Nodes are never freed during normal work; they
// keep the store of their values (nodevalues.h), so that a request builds
// its page without allocating per element.
#pragma once

#include "com/hresult.h"
#include "h/elementvalue.h"
#include "h/nodevalues.h"
#include "h/schemainfo.h"
#include "wytgui/particle.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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
  // Moves every node of `other` in behind `node`, a node of this list.
  inline void SpliceAfter(ElementNode* node, NodeList& other);
  // Moves up to `count` nodes from the front into the list returned.
  NodeList TakeFront(std::size_t count);

 private:
  ElementNode* head_ = nullptr;
  ElementNode* tail_ = nullptr;
  std::size_t count_ = 0;
};

class ElementNode : public WytGuiBase::ParticleAllocator {
 public:
  // Attribute slots of a node whatever its schema: writers may set slots
  // past the schema's attributes (never written out) up to here.
  static constexpr std::uint32_t kMinAttributeSlots = 100;

  using Value = NodeValues::Value;

  // A node with no schema and no slots; its text is a string to be escaped.
  ElementNode() = default;
  ~ElementNode();
  ElementNode(const ElementNode&) = delete;
  ElementNode& operator=(const ElementNode&) = delete;

  // --- Building (the element stack's side) ---

  // Makes a reset node an element of `schema` with the text of `text` (none
  // keeps the empty text) and the schema's attribute slots, at least
  // kMinAttributeSlots. E_OUTOFMEMORY when the text can't be stored.
  [[nodiscard]] inline HRESULT Init(const CmGen::SchemaInfo& schema, std::uint8_t element,
                                    const ElementValue* text, bool escape);
  // The text from `value` (absent leaves it), escaped in XML when `escape`.
  // E_OUTOFMEMORY, the text as it was, when it can't be stored.
  [[nodiscard]] HRESULT SetText(const ElementValue& value, bool escape);
  // Attribute `index` from `value`; an absent value leaves the slot. Slots
  // past the schema's attributes take a value but are never written out.
  // E_UNEXPECTED when `index` is not below the capacity, E_OUTOFMEMORY (the
  // slot as it was) when the value can't be stored.
  [[nodiscard]] HRESULT SetAttribute(std::uint32_t index, const ElementValue& value);
  // Appends `child` to the children.
  inline void AddChild(ElementNode* child);
  // Puts `child` before the children.
  void AddChildFront(ElementNode* child);
  // Empties the node and moves its whole subtree, but not the node itself,
  // to the front of `free_list`.
  void Reset(NodeList* free_list);

  // --- Reading ---

  const CmGen::SchemaInfo& GetSchema() const { return schema_; }
  std::uint8_t GetElement() const { return element_; }
  Value GetText() const { return values_.GetText(); }
  // JSON quotes and escapes a string; a number or boolean is written bare.
  bool IsTextString() const { return values_.GetText().is_string; }
  bool GetEscapeText() const { return escape_text_; }
  std::uint32_t GetCapacity() const { return capacity_; }
  // An unset slot is the empty string.
  Value GetAttribute(std::uint32_t index) const { return values_.Get(index); }
  bool IsAttributeString(std::uint32_t index) const { return values_.Get(index).is_string; }
  // Calls `visit(index, value)` for each attribute set since the last reset
  // whose index is below `end`, in index order.
  template <typename Visit>
  void ForEachSetAttribute(std::uint32_t end, Visit&& visit) const {
    values_.ForEach(end, visit);
  }
  // Bytes the node holds for its values beyond itself.
  std::size_t GetHeldBytes() const { return values_.GetHeldBytes(); }
  ElementNode* GetParent() const { return parent_; }
  // The next sibling, or the next node of the list that holds this one.
  ElementNode* GetNext() const { return next_; }
  const NodeList& GetChildren() const { return children_; }
  // Whether the children are not all of one schema and element.
  bool HasMixedChildren() const { return mixed_children_; }

  // --- Serialisation (pagedatajson.cpp, pagedataxml.cpp) ---

  // The node and its subtree as one JSON object, with long keys ("p$caption")
  // or, when `tiny`, the schema's short keys. Out of memory is left to the
  // buffer's status, so the result is S_OK.
  [[nodiscard]] HRESULT SerializeJSON(StrBuffer& buffer, bool tiny) const;
  // The node and its subtree as one XML element; S_OK as above.
  [[nodiscard]] HRESULT SerializeXML(StrBuffer& buffer) const;

 private:
  friend class NodeList;
  friend class JsonWriter;

  // Makes this node the parent of `child`, which is about to join the
  // children, and notes whether it starts a second group.
  inline void NoteChild(ElementNode& child);
  // Empties the node's own values and links; its children stay.
  void ClearOwn();

  // What a walk over siblings reads comes first, in one cache line with
  // the schema's name tables.
  std::uint8_t element_ = 0;
  bool escape_text_ = true;
  // Set while the JSON writer has written this node in its parent's members.
  mutable bool written_ = false;
  bool mixed_children_ = false;
  std::uint32_t capacity_ = 0;
  ElementNode* next_ = nullptr;
  CmGen::SchemaInfo schema_;
  ElementNode* parent_ = nullptr;
  NodeList children_;
  NodeValues values_;
};

// Init and AddChild are inline: the element stack calls them for every
// element it opens.
[[nodiscard]] HRESULT ElementNode::Init(const CmGen::SchemaInfo& schema, std::uint8_t element,
                                        const ElementValue* text, bool escape) {
  schema_ = schema;
  element_ = element;
  capacity_ = std::max(schema.GetAttributeCount(), kMinAttributeSlots);
  return text != nullptr ? SetText(*text, escape) : S_OK;
}

void ElementNode::AddChild(ElementNode* child) {
  NoteChild(*child);
  children_.PushBack(child);
}

void ElementNode::NoteChild(ElementNode& child) {
  child.parent_ = this;
  const ElementNode* first = children_.GetFirst();
  if (first != nullptr &&
      (first->element_ != child.element_ || !first->schema_.IsSameSchema(child.schema_))) {
    mixed_children_ = true;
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

void NodeList::SpliceAfter(ElementNode* node, NodeList& other) {
  if (other.head_ == nullptr) return;
  other.tail_->next_ = node->next_;
  node->next_ = other.head_;
  if (tail_ == node) tail_ = other.tail_;
  count_ += other.count_;
  other.head_ = other.tail_ = nullptr;
  other.count_ = 0;
}
