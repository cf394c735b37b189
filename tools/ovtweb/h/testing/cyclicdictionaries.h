// Dictionaries that hold themselves, and which of them are equal, for the
// tests of the kernel's equality and of the deep equality alike. Dictionary
// i holds under "x" the list of one dictionary, some under "y" a number:
//   0 {x: [0]}   1 {x: [1]}   2 {x: [3]}   3 {x: [2]}   4 {x: [4], y: 1}
//   5 {x: [5], y: 2}
// 2 and 3 make one cycle of two steps, the others cycles of one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace CyclicDictionaries {

inline constexpr std::size_t kCount = 6;

struct Held {
  std::size_t holder;
  std::size_t held;
};
inline constexpr Held kHeld[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 5}};

struct Number {
  std::size_t holder;
  std::int64_t value;
};
inline constexpr Number kNumbers[] = {{4, 1}, {5, 2}};

struct Case {
  const char* name;
  std::size_t first;
  std::size_t second;
  bool equal;
};
inline constexpr Case kCases[] = {
    {"same shape", 0, 1, true},     {"one step and two steps round", 0, 2, true},
    {"the other way", 3, 1, true},  {"a number on the way differs", 4, 5, false},
    {"an entry more", 0, 4, false},
};

}  // namespace CyclicDictionaries
