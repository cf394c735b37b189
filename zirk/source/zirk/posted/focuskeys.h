// The focus keys of a posted view that acts on one row (codes 5001, 5024,
// 5025 with an index path): the index paths whose posted fields are read.
// Without keys every field is read.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>
#include <string_view>
#include <vector>

struct ViewResult;

// The focus keys of `result` read with the mode flag `mode`: none unless the
// mode is set and the branch index path is not empty; then the branch page
// and index path joined by "_" ("0_3_1") and, for a command beginning
// "REFRESH" or a branch code (below 5001), the command's text after its
// first ":" when it has one ("REFRESH:4_2" adds "4_2").
std::vector<std::string> GetFocusKeys(const ViewResult& result, std::uint8_t mode);

// Whether the field `name` (without its letter: "0_3_1_2") lies on one of
// `keys`; with `cut` each key counts with its first two numbers only (page
// and item position). A key's parts that are no numbers count 0. Index parts
// compare whole: the key 0_3 takes 0_3 and 0_3_1 but not 0_31. True without
// keys.
bool PostedNameMatchesKeys(std::string_view name, const std::vector<std::string>& keys, bool cut);
