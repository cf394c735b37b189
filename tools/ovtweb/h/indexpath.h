// Index paths: the position of a node among its ancestors' children, as the
// 0-based child indexes from the root down ("3_0_12" for the view items of
// the engine, "[0,3]" inside a tree's node key).
#pragma once

#include "wytgui/ansistr.h"

#include <array>
#include <cstdint>

// A path holds at most kMaxEntries entries; `count` says how many are set.
struct IndexPath {
  static constexpr std::uint32_t kMaxEntries = 1024;
  std::array<std::uint32_t, kMaxEntries> entries{};
  std::uint32_t count = 0;
};

// The `count` entries from `start` on as decimal numbers, `separator`
// between two (0 joins them without one); empty when `start` is not below
// `count`.
WytGuiBase::AnsiStr FormatIndexPath(const std::uint32_t* entries, std::uint32_t count,
                                    std::uint32_t start, char separator);
inline WytGuiBase::AnsiStr FormatIndexPath(const IndexPath& path, std::uint32_t start,
                                           char separator) {
  return FormatIndexPath(path.entries.data(), path.count, start, separator);
}

// Reads a "_"-separated text into `path`, from position 0: a piece that is
// not an unsigned decimal number gives 0, pieces beyond the last entry are
// ignored; null leaves the path empty.
void ParseIndexPath(IndexPath* path, const char* text);
