// The items that the kernel tools' index sort orders. The kernel tools
// create them through JuxSortIndex::CreateItem for one sort run, compare
// them, and give them back through JuxSortIndex::DestroyItem. Items live in
// particles.
#pragma once

#include "h/juxvalue.h"
#include "wytgui/particle.h"

namespace JuxTools {

class JuxSortItem : public WytGuiBase::ParticleAllocator {
 public:
  virtual ~JuxSortItem() = default;
  // <0, 0 or >0 against `other`, an item of the same sort.
  virtual int Compare(const JuxSortItem& other) const = 0;
};

// An element to be sorted by the integer in its value word.
class JuxSortItemIndex : public JuxSortItem {
 public:
  explicit JuxSortItemIndex(void* element) : element_(element) {}

  void* GetElement() const { return element_; }
  // The sort key; blank until the sort's Init sets it.
  JuxLib::CJuxValue& GetValue() { return value_; }
  const JuxLib::CJuxValue& GetValue() const { return value_; }

  // By CJuxValue::ToInteger of both value words: 1 greater, -1 less, 0 equal.
  int Compare(const JuxSortItem& other) const override;

 private:
  void* element_;
  JuxLib::CJuxValue value_;
};

// The system's half of an index sort: making and freeing its items.
class JuxSortIndex {
 public:
  virtual ~JuxSortIndex() = default;
  // A new item for `element`; null when the allocator gives nothing.
  virtual JuxSortItem* CreateItem(void* element);
  // Deletes `item`; nothing for null.
  virtual void DestroyItem(JuxSortItem* item);
};

}  // namespace JuxTools
