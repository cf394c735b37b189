// Counts that the environment sets: a decimal unsigned number.
#pragma once

#include <cstdint>
#include <string_view>

// The setting `name` (`default_value` when unset) as a decimal number; 0 for
// a text that is not wholly one (or does not fit 32 bits).
std::uint32_t ReadCountSetting(std::string_view name, std::string_view default_value);
