// Room in a bounded map whose entries each end at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>

// Before an insert into `map` (holding at most `capacity`): drops the entries
// that ended by `now`, and, when none has, the one that ends first.
// `end_of(value)` gives an entry's end.
template <class Map, class TimePoint, class EndOf>
void MakeRoom(Map& map, std::size_t capacity, TimePoint now, EndOf end_of) {
  if (map.size() < capacity) return;
  std::erase_if(map, [&](const auto& entry) { return end_of(entry.second) <= now; });
  if (map.size() < capacity || map.empty()) return;
  map.erase(std::min_element(map.begin(), map.end(), [&](const auto& a, const auto& b) {
    return end_of(a.second) < end_of(b.second);
  }));
}
