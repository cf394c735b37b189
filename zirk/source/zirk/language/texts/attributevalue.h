// Loading one value of an attribute from an object or an aggregate, as the
// step engine and the view code read attribute values of their variables,
// and the value at the end of an attribute path.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/texts/attributepath.h"

#include <cstdint>

// Loads value `index` of `attribute` from `source` (an object, read in
// `transaction`, or an aggregate), or with `whole_list` all its values, into
// `out`. A source that is set but no object or aggregate fails with the
// engine error "cannot load from value %s" (its dump). A source without the
// attribute leaves `out` alone and clears `*found` (when given): no error.
// A missing value at the index (blank or out of bounds) is no error when the
// kernel says the attribute has no value there: `out` becomes blank.
[[nodiscard]] HRESULT LoadAttributeValue(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& source,
                                         const JuxLib::CJuxObject& attribute, std::uint32_t index,
                                         bool whole_list, JuxLib::CJuxValue& out, bool* found);

// The shape of `path`'s walk: its last step reads the whole list when that
// step's attribute is multiple (the path's `multiple` when set, else the
// kernel says). A path without steps reads no list.
[[nodiscard]] AttributePathShape ReadPathShape(const AttributePath& path,
                                               const JuxLib::CJuxTransaction& transaction);

// The value at the end of `path` from `root`, the one walk of an attribute
// path every caller takes: from step `position` on, each step but the last
// reads its attribute's value at the step's index from what the step before
// reached (an object or an aggregate; another value fails with "cannot load
// from value %s"); the last step reads all values of its attribute when
// `shape` says so (ReadPathShape's answer for the path), else the value at
// its index. `path_found` (when given) tells whether the path has a step
// and `root` has the first step's attribute. A path without steps from
// `position` gives `root` itself. S_OK when the path led to a value,
// S_FALSE (`out` blank) when a step found no attribute or no value, else the
// failing step's error.
[[nodiscard]] HRESULT LoadValueAtPath(const AttributePath& path, const AttributePathShape& shape,
                                      const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValue& root, JuxLib::CJuxValue& out,
                                      std::uint32_t position = 0, bool* path_found = nullptr);

// The same walk reading the path's shape first.
[[nodiscard]] HRESULT LoadValueAtPath(const AttributePath& path,
                                      const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxValue& root, JuxLib::CJuxValue& out,
                                      std::uint32_t position = 0, bool* path_found = nullptr);
