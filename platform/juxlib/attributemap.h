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

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace JuxLib {

class AttributeMap {
 public:
  using Entry = std::pair<ObjectId, CJuxValue>;
  using Iterator = std::vector<Entry>::iterator;
  using ConstIterator = std::vector<Entry>::const_iterator;

  Iterator begin() { return entries_.begin(); }
  Iterator end() { return entries_.end(); }
  ConstIterator begin() const { return entries_.begin(); }
  ConstIterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  Iterator Find(ObjectId attribute) {
    const Iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->first == attribute ? at : entries_.end();
  }
  ConstIterator Find(ObjectId attribute) const {
    const ConstIterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->first == attribute ? at : entries_.end();
  }
  bool Contains(ObjectId attribute) const { return Find(attribute) != end(); }

  // The value of `attribute`, added unset when missing.
  CJuxValue& operator[](ObjectId attribute) {
    const Iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    if (at != entries_.end() && at->first == attribute) return at->second;
    return entries_.insert(at, Entry(attribute, CJuxValue()))->second;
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
    return std::lower_bound(first, last, attribute, [](const Entry& entry, ObjectId wanted) {
      return entry.first < wanted;
    });
  }

  std::vector<Entry> entries_;  // by attribute id
};

}  // namespace JuxLib
