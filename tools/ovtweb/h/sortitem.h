// The items that the kernel tools' index sort (JuxSortIndex,
// juxlib/juxtoolssort.h) orders; the system makes them. The kernel tools
// create them through JuxSortIndex::CreateItem for one sort run, compare
// them, and give them back through JuxSortIndex::DestroyItem. Items live in
// particles.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/juxtoolssort.h"

namespace JuxTools {

// An element to be sorted by the integer in its value word.
class JuxSortItemIndex : public JuxSortItem {
 public:
  explicit JuxSortItemIndex(void* element) : element_(element) {}

  void* GetElement() const { return element_; }
  // The sort key; blank until the sort sets it.
  JuxLib::CJuxValue& GetValue() { return value_; }
  const JuxLib::CJuxValue& GetValue() const { return value_; }

  // By CJuxValue::ToInteger of both value words: 1 greater, -1 less, 0 equal.
  int Compare(const JuxSortItem& other) const override;
  JuxLib::CJuxValue* GetKey() override { return &value_; }

 private:
  void* element_;
  JuxLib::CJuxValue value_;
};

}  // namespace JuxTools
