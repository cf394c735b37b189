// The record of one sort run over the rows of a list, and the order of two
// rows. The list sorting (lists/sorting/listsort.h) fills the columns from sort
// criteria, builds each column's keys and orders the rows; the caller that
// made the record reads the order back and destroys it.
//
// Columns: the first `group_count` columns group (they compare with their
// group comparer and grouping mode), the others sort with their value
// comparer. A column's ascending byte keeps its order, zero reverses it; a
// set stop byte makes two rows equal once that column is reached. After all
// columns, the group columns whose mode is not exact compare again exactly,
// so that the rows of one group keep the order of their values.
#pragma once

#include "com/comptr.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "lists/sorting/comparedefault.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Where a text cell's natural-order bytes (AppendNaturalOrderKey) lie among
// its column's, so that most comparisons of two texts are one memcmp; a
// cell of another kind has no bytes (offset kNoText).
struct NaturalOrderKey {
  static constexpr std::uint32_t kNoText = ~std::uint32_t{0};
  std::uint32_t offset = kNoText;
  std::uint32_t length : 31 = 0;
  // The bytes keep all of the text: equal bytes of two such are equal texts.
  std::uint32_t exact : 1 = 0;
};

// The kind of key a column compares.
enum class SortKeyKind : std::uint8_t {
  kValue = 0,   // the value at the path
  kNumber = 1,  // the value read as a float
  kText = 2,    // the row's text key (object names, enumeration texts)
};

class SortContext {
 public:
  // Criteria past this many are ignored.
  static constexpr std::uint32_t kMaxColumns = 100;

  explicit SortContext(const JuxLib::CJuxTransaction& transaction);
  SortContext(const SortContext&) = delete;
  SortContext& operator=(const SortContext&) = delete;

  // <0, 0 or >0: row `a` sorts before, with or after row `b` (0-based
  // positions in `values`).
  std::int32_t CompareRows(std::uint32_t a, std::uint32_t b) const;
  // CompareRows(a, b) < 0, with the common case first: one sorted column of
  // natural-order keys, whose bytes mostly decide.
  bool SortsBefore(std::uint32_t a, std::uint32_t b) const;
  // That common case: the rows sort by one column alone, and its texts
  // have natural-order keys (column_orders[0]).
  bool SortsByTextBytes() const;

  JuxLib::CJuxTransaction transaction;
  // The language of the display texts the text keys are made of (blank:
  // the kernel's default).
  JuxLib::CJuxObject language;
  std::uint32_t row_count = 0;
  // Non-zero once the preparation found something to sort.
  std::uint32_t sortable = 0;
  // The rows as given (a value list).
  JuxLib::CJuxValue values;

  std::uint32_t group_count = 0;
  std::array<ComPtr<ICompareGroups>, kMaxColumns> group_comparers;
  std::array<std::int32_t, kMaxColumns> group_modes{};

  std::uint32_t sort_count = 0;
  std::array<ComPtr<ICompareValues>, kMaxColumns> comparers;
  std::array<std::uint8_t, kMaxColumns> ascending{};
  std::array<std::uint8_t, kMaxColumns> stop{};
  std::array<SortKeyKind, kMaxColumns> key_kinds{};

  // Per column, one key per row: the value key (spent once the cells are
  // taken from it) and the text key (made for filters and text columns
  // only).
  std::vector<std::vector<JuxLib::CJuxValue>> value_keys;
  std::vector<std::vector<JuxLib::CJuxValue>> text_keys;
  // Per column, the cells the comparison reads (chosen from the keys by the
  // column's kind, normalised once).
  std::vector<std::vector<JuxLib::CJuxValue>> sort_cells;
  // Per column that the default comparer orders, its cells read once
  // (pointing into `sort_cells`); a column without keys compares its
  // cells through its comparer.
  std::vector<std::vector<ComparableKey>> column_keys;
  // Per column with keys of texts, their natural-order keys (empty for
  // other columns), and the bytes side by side.
  std::vector<std::vector<NaturalOrderKey>> column_orders;
  std::vector<std::string> column_order_bytes;
  // Row positions in sorted order; empty until the rows were ordered.
  std::vector<std::uint32_t> order;

 private:
  std::int32_t CompareColumn(std::uint32_t column, std::uint32_t a, std::uint32_t b,
                             std::int32_t mode) const;
  std::int32_t Directed(std::uint32_t column, std::int32_t result) const {
    return ascending[column] != 0 ? result : -result;
  }
};

// SortContext::CompareRows in the form the merge sort takes.
int CompareSortRows(std::uint32_t a, std::uint32_t b, void* context);
