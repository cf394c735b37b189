/*
 * Decides which of two rows of a prepared sort comes first. CompareRows walks the columns until
 * one differs, and CompareColumn decides a column by its natural-order bytes where it can, then by
 * its comparable keys, and without keys by the column's comparer. SortsBefore tries the bytes
 * directly when a single text column sorts the rows, and must agree with CompareRows. Nothing here
 * changes the context or checks a row position, so the keys, cells and comparers have to be in
 * place before the first comparison.
 */
#include "lists/sorting/sortcontext.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// memcmp's order of `size` bytes, eight at a time without a call: the
// keys are short, and a sort compares them many times over.
std::int32_t CompareBytes(const char* a, const char* b, std::size_t size) {
  static_assert(std::endian::native == std::endian::little, "words are read little-endian");
  for (; size >= 8; size -= 8, a += 8, b += 8) {
    std::uint64_t left = 0;
    std::uint64_t right = 0;
    std::memcpy(&left, a, 8);
    std::memcpy(&right, b, 8);
    // The first byte in memory is the lowest of a little-endian word; swapped, it becomes the
    // highest, so comparing the words as numbers lets the earliest differing byte decide.
    if (left != right) return __builtin_bswap64(left) < __builtin_bswap64(right) ? -1 : 1;
  }
  for (; size > 0; --size, ++a, ++b) {
    // Compared unsigned as memcmp does: as a signed char, byte 0xC3 would be negative and sort
    // before "a".
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  }
  return 0;
}

// memcmp order of two texts' natural-order bytes in `bytes`, a prefix first.
std::int32_t CompareOrderBytes(const std::string& bytes, const NaturalOrderKey& a,
                               const NaturalOrderKey& b) {
  const std::int32_t result =
      CompareBytes(bytes.data() + a.offset, bytes.data() + b.offset, std::min(a.length, b.length));
  if (result != 0) return result;
  // Reached when the shorter key is a prefix of the other: lengths 5 and 3 give 1 - 0 = 1, so `a`
  // sorts after `b`.
  return (a.length > b.length) - (a.length < b.length);
}

}  // namespace

SortContext::SortContext(const JuxLib::CJuxTransaction& transaction) : transaction(transaction) {}

std::int32_t SortContext::CompareColumn(std::uint32_t column, std::uint32_t a, std::uint32_t b,
                                        std::int32_t mode) const {
  if (column < column_keys.size() && !column_keys[column].empty()) {
    if (mode != GroupingMode::kInitial && column < column_orders.size() &&
        !column_orders[column].empty()) {
      const NaturalOrderKey first = column_orders[column][a];
      const NaturalOrderKey second = column_orders[column][b];
      if (first.offset != NaturalOrderKey::kNoText && second.offset != NaturalOrderKey::kNoText) {
        const std::int32_t result = CompareOrderBytes(column_order_bytes[column], first, second);
        // Equal bytes settle the column only when both keys hold their whole text; otherwise the
        // texts may still differ and the full keys below decide.
        if (result != 0 || (first.exact && second.exact)) return result;
      }
    }
    return CompareComparableKeys(column_keys[column][a], column_keys[column][b], mode);
  }
  const std::vector<JuxLib::CJuxValue>& cells = sort_cells[column];
  if (column < group_count) {
    return group_comparers[column]->CompareGroups(transaction, cells[a], cells[b], mode);
  }
  return comparers[column]->CompareValues(transaction, cells[a], cells[b]);
}

std::int32_t SortContext::CompareRows(std::uint32_t a, std::uint32_t b) const {
  for (std::uint32_t column = 0; column < sort_count; ++column) {
    // A stop ends the whole comparison, so neither later columns nor the exact pass below can
    // separate the rows.
    if (stop[column] != 0) return 0;
    const std::int32_t mode = column < group_count ? group_modes[column] : GroupingMode::kExact;
    if (const std::int32_t result = CompareColumn(column, a, b, mode); result != 0) {
      return Directed(column, result);
    }
  }
  // Runs only after all sort columns tied, so a later sort column outranks the exact order inside
  // a group.
  for (std::uint32_t column = 0; column < group_count && column < sort_count; ++column) {
    if (group_modes[column] == GroupingMode::kExact) continue;
    if (stop[column] != 0) return 0;
    if (const std::int32_t result = CompareColumn(column, a, b, GroupingMode::kExact);
        result != 0) {
      return Directed(column, result);
    }
  }
  return 0;
}

bool SortContext::SortsByTextBytes() const {
  // Without group columns the mode is kExact, and without a stop the bytes may decide at once;
  // SortsBefore relies on both to match CompareRows.
  return sort_count == 1 && group_count == 0 && stop[0] == 0 && !column_keys.empty() &&
         !column_keys[0].empty() && !column_orders.empty() && !column_orders[0].empty();
}

bool SortContext::SortsBefore(std::uint32_t a, std::uint32_t b) const {
  if (SortsByTextBytes()) {
    const NaturalOrderKey first = column_orders[0][a];
    const NaturalOrderKey second = column_orders[0][b];
    if (first.offset != NaturalOrderKey::kNoText && second.offset != NaturalOrderKey::kNoText) {
      const std::int32_t result = CompareOrderBytes(column_order_bytes[0], first, second);
      if (result != 0) return Directed(0, result) < 0;
      // Equal rows are not before each other, which a strict order needs.
      if (first.exact && second.exact) return false;
    }
  }
  return CompareRows(a, b) < 0;
}

// `context` must point to a SortContext; the cast from void cannot check it.
int CompareSortRows(std::uint32_t a, std::uint32_t b, void* context) {
  return static_cast<const SortContext*>(context)->CompareRows(a, b);
}
