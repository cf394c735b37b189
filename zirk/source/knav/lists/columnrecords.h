// The column records of a list, as kernel aggregates: the list's column
// settings (JUX.1.1.1.642, one per list and owning attribute) hold its
// columns (JUX.1.1.1.641, in display order, each known by its attribute
// path) and its view-kind entries (JUX.1.1.1.12911, kept in the settings'
// JUX.1.1.1.12916). These are the accessors the list controls create and
// read them through.
//
//   std::int64_t index = -1;
//   const JuxLib::CJuxAggregate entry =
//       FindViewKindEntry(settings.GetAttribute(*JuxRef_displaymodes()), kind, &index);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

// A new empty column; the kernel runtime's static part is started first.
JuxLib::CJuxAggregate CreateListColumn();

// The first view-kind entry of `entries` whose kind (JUX.1.1.1.12915, read
// as an integer: integers, enumerations and booleans alike) equals `kind`
// read as an integer, and its position in `*index` (when given). Blank, and
// `*index` untouched, when none matches.
JuxLib::CJuxAggregate FindViewKindEntry(const JuxLib::CJuxValue& entries,
                                        const JuxLib::CJuxValue& kind, std::int64_t* index);

// The entry's kind as an enumeration value (blank when it has none).
JuxLib::CJuxValue GetViewKind(const JuxLib::CJuxAggregate& entry);
// Make `value` the entry's kind or its selected mark (JUX.1.1.1.17715), as
// a one-element list; the kernel's result.
[[nodiscard]] HRESULT SetViewKind(JuxLib::CJuxAggregate& entry, const JuxLib::CJuxValue& value);
[[nodiscard]] HRESULT SetViewKindSelected(JuxLib::CJuxAggregate& entry,
                                          const JuxLib::CJuxValue& value);
