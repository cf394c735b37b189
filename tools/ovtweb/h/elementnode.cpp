#include "h/elementnode.h"

#include <charconv>
#include <string_view>
#include <utility>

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

namespace {

// Stores `value` through `store(text, is_string)`; an absent value stores
// nothing.
template <typename Store>
HRESULT StoreValue(const ElementValue& value, Store&& store) {
  char digits[24];
  std::string_view text;
  bool is_string = false;
  switch (value.kind) {
    case ElementValue::kAbsent:
      return S_OK;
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
      if (value.value.text != nullptr) {
        text = {value.value.text, value.length != 0
                                      ? value.length
                                      : std::char_traits<char>::length(value.value.text)};
      }
      is_string = true;
      break;
    default:
      break;
  }
  return store(text, is_string) ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT ElementNode::SetText(const ElementValue& value, bool escape) {
  const HRESULT result = StoreValue(value, [this](std::string_view text, bool is_string) {
    return values_.SetText(text, is_string);
  });
  if (SUCCEEDED(result)) escape_text_ = escape;
  return result;
}

HRESULT ElementNode::SetAttribute(std::uint32_t index, const ElementValue& value) {
  if (index >= capacity_) return E_UNEXPECTED;
  return StoreValue(value, [this, index](std::string_view text, bool is_string) {
    return values_.Set(index, text, is_string);
  });
}

void ElementNode::AddChildFront(ElementNode* child) {
  NoteChild(*child);
  children_.PushFront(child);
}

void ElementNode::ClearOwn() {
  // A reset node is as a new one, so that a leaf opened without a text is
  // written as an empty string, never as an empty bare value.
  values_.Clear();
  escape_text_ = true;
  mixed_children_ = false;
  parent_ = nullptr;
}

void ElementNode::Reset(NodeList* free_list) {
  // The subtree in one list rather than by recursion, so that a deep tree
  // can't exhaust the stack: the walk moves each node's children in behind
  // it, and so reaches them next.
  ClearOwn();
  NodeList nodes(std::move(children_));
  for (ElementNode* node = nodes.GetFirst(); node != nullptr; node = node->next_) {
    node->ClearOwn();
    nodes.SpliceAfter(node, node->children_);
  }
  free_list->SpliceFront(nodes);
}
