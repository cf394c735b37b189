// The values a posted list or table is read into: the deep copy a control
// reads over, the comparison of lists whose order does not count, the lines
// of a table (new ones, empty ones) and the columns a posted row addresses.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <vector>

class Item;
struct AttributePath;

// A copy of `source` in which aggregates, contents and dictionaries (also as
// the elements of a list of them) are new, so that a control reading over
// it leaves `source` as it was; every other value is shared. Unset, blank
// and status values and null references give the blank value.
JuxLib::CJuxValue CopyValueDeep(const JuxLib::CJuxValue& source);

// `first` and `second` hold the same elements as many times each, in any
// order, elements compared with KernelValuesEqual (h/juxequal.h). No value
// counts as the empty list.
bool ValueListsEqualUnordered(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& first, const JuxLib::CJuxValue& second);

// A line is empty when it holds no value for any attribute of
// `line_attributes`; with none listed no line is empty (a type that names
// no line attributes cannot tell an empty line from a filled one). No value
// at all (unset, blank, status, a null reference) is an empty line.
bool IsLineEmpty(const JuxLib::CJuxValue& line, const JuxLib::CJuxValueArray& line_attributes);
// IsLineEmpty over the line attributes (JUX.1.1.1.157) of the line's type.
bool IsAggregateEmpty(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& line);

// A new line for a table of `path`: when its last attribute is an aggregate
// attribute, `line` becomes a new aggregate of that attribute's type
// (JUX.1.1.1.160); else `line` stays as it is. The creation's failure.
[[nodiscard]] HRESULT CreateLineAggregate(const AttributePath& path,
                                          const JuxLib::CJuxTransaction& transaction,
                                          JuxLib::CJuxValue& line);

// Removes the empty lines (IsLineEmpty) of `lines`, from the last to the
// first; true when one was removed.
bool DeleteEmptyLines(JuxLib::CJuxValueArray& lines, const JuxLib::CJuxValueArray& line_attributes);

// Posted column indices of a table address at most this many columns, or
// the wide limit when the item's aggregate type asks for it
// (HasExtendedColumnLimit).
inline constexpr std::uint32_t kColumnLimit = 100;
inline constexpr std::uint32_t kWideColumnLimit = 350;

// The item is a table: it has column items and no template of its own.
bool IsTableItem(const Item& item);

// The item shows an aggregate attribute whose type sets JUX.1.1.1.22018.
bool HasExtendedColumnLimit(const Item& item, const JuxLib::CJuxTransaction& transaction);

// The column items a posted row of `item` addresses by their index: its
// children that take part in reading (active, not excluded, readable), in
// order, at most the item's column limit.
std::vector<Item*> BuildColumnTable(Item& item, const JuxLib::CJuxTransaction& transaction);
