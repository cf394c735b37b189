/*
 * Orders two rows, given by index, for a sort routine that takes a plain function and a context
 * pointer. CompareSortRows turns the pointer back into the SortContext, and CompareRows asks
 * CompareColumn for one column after another until one differs. Group columns come first, at
 * positions below group_count.
 */
#include "generation/sortcontext.h"

SortContext::SortContext(const JuxLib::CJuxTransaction& transaction) : transaction(transaction) {}

std::int32_t SortContext::CompareColumn(std::uint32_t column, std::uint32_t a, std::uint32_t b,
                                        std::int32_t mode) const {
  // Prepared keys take precedence; a column without them compares its cells through a comparer.
  if (column < column_keys.size() && !column_keys[column].empty()) {
    return CompareComparableKeys(column_keys[column][a], column_keys[column][b], mode);
  }
  const std::vector<JuxLib::CJuxValue>& cells = column_values[column];
  if (column < group_count) {
    return group_comparers[column]->CompareGroups(transaction, cells[a], cells[b], mode);
  }
  return comparers[column]->CompareValues(transaction, cells[a], cells[b]);
}

std::int32_t SortContext::CompareRows(std::uint32_t a, std::uint32_t b) const {
  for (std::uint32_t column = 0; column < column_count; ++column) {
    // A stop makes the rows equal here, so later columns and the exact pass no longer count.
    if (stop[column] != 0) return 0;
    const std::int32_t mode = column < group_count ? group_modes[column] : GroupingMode::kExact;
    if (const std::int32_t result = CompareColumn(column, a, b, mode); result != 0) {
      return Directed(column, result);
    }
  }
  // Coarsely grouped columns are compared exactly only after every column tied. Grouped by month,
  // 1 and 31 January tie, the next column decides, and the dates matter only if that ties too.
  for (std::uint32_t column = 0; column < group_count && column < column_count; ++column) {
    if (group_modes[column] == GroupingMode::kExact) continue;
    if (stop[column] != 0) return 0;
    if (const std::int32_t result = CompareColumn(column, a, b, GroupingMode::kExact);
        result != 0) {
      return Directed(column, result);
    }
  }
  return 0;
}

int CompareSortRows(std::uint32_t a, std::uint32_t b, void* context) {
  return static_cast<const SortContext*>(context)->CompareRows(a, b);
}
