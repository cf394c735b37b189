// Inside the base library: names of new directory entries.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace WytGuiBase {

// `name` as one safe path component: separators, control and reserved
// characters become '_', and an empty name, "." or ".." becomes "_".
std::string SafeEntryName(std::string_view name);

// Makes a new entry "<directory>/<stem>-<6 random characters><suffix>":
// `make` gets a candidate path and answers 0, EEXIST to try another name, or
// another errno value to give up. False with errno set.
bool MakeUniqueEntry(const std::string& directory, std::string_view stem, std::string_view suffix,
                     const std::function<int(const std::string&)>& make, std::string* path);

}  // namespace WytGuiBase
