#include "h/elementnode.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string_view>

NodeList NodeList::TakeFront(std::size_t count) {
  NodeList taken;
  if (count == 0 || head_ == nullptr) return taken;
  ElementNode* last = head_;
  std::size_t moved = 1;
  for (; moved < count && last->next_ != nullptr; ++moved) last = last->next_;
  taken.head_ = head_;
  taken.tail_ = last;
  taken.count_ = moved;
  head_ = last->next_;
  last->next_ = nullptr;
  if (head_ == nullptr) tail_ = nullptr;
  count_ -= moved;
  return taken;
}

ElementNode::~ElementNode() = default;

void ElementNode::Assign(Slot& slot, const ElementValue& value) {
  char digits[24];
  std::string_view text;
  bool is_string = false;
  switch (value.kind) {
    case ElementValue::kAbsent:
      return;
    case ElementValue::kBoolean:
      text = value.value.boolean ? "1" : "0";
      break;
    case ElementValue::kInt32:
      text = {digits, std::to_chars(digits, digits + sizeof digits, value.value.int32).ptr};
      break;
    case ElementValue::kInt64:
      text = {digits, std::to_chars(digits, digits + sizeof digits, value.value.int64).ptr};
      break;
    case ElementValue::kText:
      text = value.value.text ? value.value.text : "";
      is_string = true;
      break;
    default:
      break;
  }
  slot.text.Copy(text);
  slot.is_string = is_string;
}

void ElementNode::Empty(Slot& slot) {
  const WytGuiBase::AnsiStr::Imp* imp = slot.text.GetImp();
  if (imp == nullptr) return;
  if (imp->capacity >= kReleaseSize) {
    slot.text.Release();
  } else {
    slot.text.Copy({});
  }
}

void ElementNode::MakeSlots(std::uint32_t attribute_count) {
  // Schemas count their attributes in one byte, so the mask covers them.
  static_assert(kMinAttributeSlots <= kMaxSlots && 0xFF < kMaxSlots);
  std::uint32_t capacity = std::max(attribute_count, kMinAttributeSlots);
  attributes_.reset(new (std::nothrow) Slot[capacity]);
  capacity_ = attributes_ ? capacity : 0;
}

void ElementNode::Init(const CmGen::SchemaInfo& schema, std::uint8_t element,
                       const ElementValue* text, bool escape) {
  schema_ = schema;
  element_ = element;
  if (text != nullptr) SetText(*text, escape);
  if (capacity_ < schema.GetAttributeCount()) {
    attributes_.reset();
    capacity_ = 0;
    set_slots_ = {};
  }
  if (!attributes_) MakeSlots(schema.GetAttributeCount());
}

void ElementNode::SetText(const ElementValue& value, bool escape) {
  Assign(text_, value);
  escape_text_ = escape;
}

HRESULT ElementNode::SetAttribute(std::uint32_t index, const ElementValue& value) {
  if (index >= capacity_) return E_UNEXPECTED;
  Assign(attributes_[index], value);
  if (value.kind != ElementValue::kAbsent) set_slots_[index / 64] |= std::uint64_t{1} << index % 64;
  return S_OK;
}

void ElementNode::AddChild(ElementNode* child) {
  child->parent_ = this;
  children_.PushBack(child);
}

void ElementNode::AddChildFront(ElementNode* child) {
  child->parent_ = this;
  children_.PushFront(child);
}

void ElementNode::Reset(NodeList* free_list) {
  // Walks the subtree through a work list rather than by recursion, so that
  // a deep tree can't exhaust the stack.
  NodeList pending;
  ElementNode* node = this;
  do {
    node->ForEachSetAttribute(node->capacity_,
                              [node](std::uint32_t i) { Empty(node->attributes_[i]); });
    node->set_slots_ = {};
    Empty(node->text_);
    // A reset node is as a new one, so that a leaf opened without a text
    // is written as an empty string, never as an empty bare value.
    node->text_.is_string = true;
    node->escape_text_ = true;
    node->schema_ = {};
    node->parent_ = nullptr;
    pending.SpliceFront(node->children_);
    if (node != this) free_list->PushFront(node);
    node = pending.PopFront();
  } while (node != nullptr);
}
