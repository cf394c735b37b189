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
  using value_type = std::pair<ObjectId, CJuxValue>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(ObjectId attribute) {
    const iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->first == attribute ? at : entries_.end();
  }
  const_iterator find(ObjectId attribute) const {
    const const_iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    return at != entries_.end() && at->first == attribute ? at : entries_.end();
  }
  bool contains(ObjectId attribute) const { return find(attribute) != end(); }

  // The value of `attribute`, added unset when missing.
  CJuxValue& operator[](ObjectId attribute) {
    const iterator at = LowerBound(entries_.begin(), entries_.end(), attribute);
    if (at != entries_.end() && at->first == attribute) return at->second;
    return entries_.insert(at, value_type(attribute, CJuxValue()))->second;
  }
  // The number of entries removed (0 or 1).
  std::size_t erase(ObjectId attribute) {
    const iterator at = find(attribute);
    if (at == entries_.end()) return 0;
    entries_.erase(at);
    return 1;
  }
  void clear() { entries_.clear(); }

 private:
  template <class Iterator>
  static Iterator LowerBound(Iterator first, Iterator last, ObjectId attribute) {
    return std::lower_bound(first, last, attribute, [](const value_type& entry, ObjectId wanted) {
      return entry.first < wanted;
    });
  }

  std::vector<value_type> entries_;  // by attribute id
};

}  // namespace JuxLib
