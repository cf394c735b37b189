// Test support: the strict JSON check (strictjson.py, run by python3) over
// answers that claim to be JSON: NaN, Infinity and a member named twice are
// refused, as Python's json module lets them through by default.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The check's complaint about `texts` (written as files into `folder`);
// empty when all pass.
std::string StrictJsonComplaint(const std::vector<std::string>& texts,
                                const std::filesystem::path& folder);
