// The view kinds a list can be shown in, and the entry of a column setting
// that keeps the chosen one. A view kind's code is a two-letter text ("tn"
// thumbnails, "cv" cards, "co" content, "pg" pages; any other a plain
// list), its value an enumeration (2, 6, 7, 8; 1 for a plain list). A
// column setting (JUX.1.1.1.642) keeps its view-kind entries in
// JUX.1.1.1.12916: JUX.1.1.1.12915 the kind, JUX.1.1.1.17715 selected.
// The engine's lists and the list controls read them through these.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

// The enumeration value of a view-kind code; 1 for any other text.
std::int64_t ParseViewKind(std::string_view code);

// The first entry of `entries` marked selected, and its position in
// `*index` (when given). Blank, with `*index` untouched, when none is.
JuxLib::CJuxAggregate FindSelectedViewKindEntry(const JuxLib::CJuxValue& entries,
                                                std::uint32_t* index);

// The selected entry of `modes` and its index; without one the first,
// which is marked selected (and a plain list when it names no kind), index
// 0. Blank for no modes, `index` untouched.
JuxLib::CJuxAggregate SelectDisplayMode(const JuxLib::CJuxValue& modes, std::uint32_t* index);
