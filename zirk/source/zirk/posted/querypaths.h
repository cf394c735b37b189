// The conditions of a search view's terms record filed by attribute path
// (viewtree/scopes/queryterms.h): a condition on a sub-path is rewritten
// for the path it is merged into.
//
//   RebaseCondition(".a", ".a.b", "$ = 1")    // "$.b = 1"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `condition`, filed under `sub_path`, for `path`, which begins it: each
// "$" outside double-quoted strings followed by the rest of the sub-path.
// Unchanged when the sub-path is the path. (posted/querypaths.cpp)
std::string RebaseCondition(std::string_view path, std::string_view sub_path,
                            std::string_view condition);

// Replaces the text at the 1-based `position` of `list` with `text` and
// hands back the old one; position 0 or past the end changes nothing and
// hands back none.
std::optional<std::string> ReplaceListText(std::vector<std::string>& list, std::uint32_t position,
                                           std::string text);
