// The objects of a list by identity, for a long list of options asked about
// one by one: each question searches the list's address ids, and only an
// object of the same id is compared whole (its version told apart).
//
//   const ObjectSet chosen(values);
//   if (chosen.Contains(option)) ...
#pragma once

#include "h/juxvaluearray.h"

#include <cstdint>
#include <utility>
#include <vector>

class ObjectSet {
 public:
  // Refers to `list`, which must outlive the set unchanged; an element that
  // is no object is never found.
  explicit ObjectSet(const JuxLib::CJuxValueArray& list);

  // The first index of `list` that holds the same object (and version) as
  // `value`; -1 for none.
  std::int64_t Find(const JuxLib::CJuxValue& value) const;
  bool Contains(const JuxLib::CJuxValue& value) const { return Find(value) >= 0; }

 private:
  const JuxLib::CJuxValueArray& list_;
  // Address id and index in the list, sorted.
  std::vector<std::pair<std::int64_t, std::uint32_t>> ids_;
};
