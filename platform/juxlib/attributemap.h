// Attribute values by attribute definition: each a value list (tag 126). An
// empty list in a change clears the attribute.
//
// The entries lie side by side in attribute order: an object holds a few, and
// a read finds its value in one run of memory instead of a bucket and a node.
// Entries move when another is added or removed, so a reference to a value
// lasts only until the map changes.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"
#include "juxlib/valueconvert.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace JuxLib {

// One attribute's values, with a copy of the first beside them: most reads
// want one value, and the copy spares them the list's own block (a cache
// line of its own). The list changes only through SetList, which keeps the
// copy.
class AttributeEntry {
 public:
  AttributeEntry(ObjectId attribute, CJuxValue list) : attribute_(attribute) {
    SetList(std::move(list));
  }

  ObjectId Attribute() const { return attribute_; }
  const CJuxValue& List() const { return list_; }
  // The list's value 0; unset for an empty list.
  const CJuxValue& First() const { return first_; }

  void SetList(CJuxValue list) {
    list_ = std::move(list);
    first_ = GetListElement(list_, 0);
  }
  // The list, leaving the entry empty.
  CJuxValue TakeList() {
    first_ = CJuxValue();
    return std::exchange(list_, CJuxValue());
  }

 private:
  ObjectId attribute_;
  CJuxValue list_;
  CJuxValue first_;
};

class AttributeMap {
 public:
  using Iterator = std::vector<AttributeEntry>::iterator;
  using ConstIterator = std::vector<AttributeEntry>::const_iterator;

  Iterator begin() { return entries_.begin(); }
  Iterator end() { return entries_.end(); }
  ConstIterator begin() const { return entries_.begin(); }
  ConstIterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  Iterator Find(ObjectId attribute) {
    const Iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->Attribute() == attribute ? at : entries_.end();
  }
  ConstIterator Find(ObjectId attribute) const {
    const ConstIterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->Attribute() == attribute ? at : entries_.end();
  }
  bool Contains(ObjectId attribute) const { return Find(attribute) != end(); }

  // Replaces the values of `attribute`, adding its entry when missing.
  void Set(ObjectId attribute, CJuxValue list) {
    const Iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    if (at != entries_.end() && at->Attribute() == attribute) {
      at->SetList(std::move(list));
    } else {
      entries_.insert(at, AttributeEntry(attribute, std::move(list)));
    }
  }
  // The number of entries removed (0 or 1).
  std::size_t Erase(ObjectId attribute) {
    const Iterator at = Find(attribute);
    if (at == entries_.end()) return 0;
    entries_.erase(at);
    return 1;
  }
  void Clear() { entries_.clear(); }
  void Reserve(std::size_t count) { entries_.reserve(count); }

 private:
  template <class Position>
  static Position LowerBound(Position first, Position last, ObjectId attribute) {
    return std::lower_bound(
        first, last, attribute,
        [](const AttributeEntry& entry, ObjectId wanted) { return entry.Attribute() < wanted; });
  }

  std::vector<AttributeEntry> entries_;  // by attribute id
};

}  // namespace JuxLib
