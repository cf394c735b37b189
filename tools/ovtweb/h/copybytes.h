// CopyBytes: memmove of a few bytes without a library call. Response texts
// are written in short pieces (keys, small values), where the call costs
// more than the copy; a longer run goes to memmove.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace CopyBytesDetail {

struct Block16 {
  std::uint64_t words[2];
};

// Copies `count` bytes, `sizeof(Word)` to twice that, as two words from
// both ends, both read before either is written.
template <typename Word>
inline void CopyEnds(char* target, const char* source, std::size_t count) {
  Word head;
  Word tail;
  std::memcpy(&head, source, sizeof(Word));
  std::memcpy(&tail, source + count - sizeof(Word), sizeof(Word));
  std::memcpy(target, &head, sizeof(Word));
  std::memcpy(target + count - sizeof(Word), &tail, sizeof(Word));
}

}  // namespace CopyBytesDetail

// Copies `count` bytes; the ranges may overlap.
inline void CopyBytes(char* target, const char* source, std::size_t count) {
  using namespace CopyBytesDetail;
  if (count > 32) {
    std::memmove(target, source, count);
  } else if (count >= 16) {
    CopyEnds<Block16>(target, source, count);
  } else if (count >= 8) {
    CopyEnds<std::uint64_t>(target, source, count);
  } else if (count >= 4) {
    CopyEnds<std::uint32_t>(target, source, count);
  } else if (count != 0) {
    const char first = source[0];
    const char middle = source[count / 2];
    const char last = source[count - 1];
    target[0] = first;
    target[count / 2] = middle;
    target[count - 1] = last;
  }
}
