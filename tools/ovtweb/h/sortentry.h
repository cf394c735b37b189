// The sort of a list as its stored settings keep it: sort entry texts
// "<column>:<direction>[:<number>]", where the column text joins the simple
// references of an attribute path with ",", the direction is UP for
// ascending (anything else is descending; DOWN is written) and the number
// is the grouping mode. Columns (aggregates JUX.1.1.1.641) carry the same
// sort in JUX.1.1.1.676 (direction), JUX.1.1.1.6546 (number) and
// JUX.1.1.1.8565 (position in the entry list). The engine's lists and the
// list controls read and write them through these.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string>
#include <string_view>

// A sort entry split: the direction is 1 for exactly "UP", else 2; the
// number is the signed 64-bit decimal after the second ":" (0 when absent,
// no number or out of range). An entry without ":" leaves the column empty
// and direction and number 0. S_OK.
[[nodiscard]] HRESULT ParseSortEntry(std::string_view entry, std::string& column,
                                     std::uint32_t& direction, std::int64_t& number);

// The position of the first text of `texts` that begins with `key`
// directly followed by `separator`, counting only the texts that are not
// exactly "!" (the list's marker); -1 when none.
std::int64_t FindPrefixedEntry(const JuxLib::CJuxValue& texts, std::string_view key,
                               char separator);

// The column text of an attribute path: the simple references joined by
// ",".
std::string ColumnPathText(const JuxLib::CJuxValue& path);

// Appends to `path` the attribute definition each ","-separated part of a
// column text names (looked up by reference; a part naming none appends
// what the lookup answers). The first failure of appending.
[[nodiscard]] HRESULT ResolveColumnText(std::string_view text, JuxLib::CJuxValueArray& path);

// The same attribute definitions in the same order.
bool SameAttributePath(const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second,
                       const JuxLib::CJuxTransaction& transaction);

// Appends to `entries` the sort entry of each column with a path, a
// direction and a position that is not negative (absent counts as -1), in
// the order of the positions; equal positions keep the columns' order.
// E_OUTOFMEMORY when an entry cannot be appended, else S_OK.
[[nodiscard]] HRESULT OrderSortCriteria(JuxLib::CJuxValueArray& entries,
                                        const JuxLib::CJuxValue& columns);

// Stamps the sort of `entries` on `columns` in place: each column loses its
// direction, number and position, then takes them from the first entry
// whose column text names exactly its path (each part resolved as an
// attribute reference); the position is FindPrefixedEntry's for that
// column text. An entry naming no column changes nothing. The first
// failure of writing a column stops the stamping and is answered.
[[nodiscard]] HRESULT ApplyColumnSort(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValue& entries,
                                      JuxLib::CJuxValueArray& columns);
