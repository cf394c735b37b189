// The lookup of the thread's caches that keep their entries most recently
// used first.
#pragma once

#include <list>

// The first entry of `entries` that `matches`, moved to the head; null when
// none matches. `matches` is asked from the head on and may act on the entry
// it is asked about.
template <typename Entry, typename Matches>
Entry* FindAndMoveToFront(std::list<Entry>& entries, Matches matches) {
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (!matches(*entry)) continue;
    entries.splice(entries.begin(), entries, entry);
    return &entries.front();
  }
  return nullptr;
}
