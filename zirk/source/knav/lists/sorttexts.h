// The texts of a column's sort commands: the verb the list's requests
// answer and the caption of the command on the column's head.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "SORTUP:" with `up`, else "SORTRM:" with `remove`, else "SORTDN:"; then
// the column key and, for a grouped column, ":" and the group mode.
std::string MakeSortVerb(std::string_view column_key, bool up, bool remove,
                         std::int32_t group_mode);

// "<caption> (<direction>, <group>)", "<caption> (<direction>)" without a
// group text, the caption alone without a direction text.
std::string MakeSortCaption(std::string_view caption, std::string_view direction,
                            std::string_view group);
