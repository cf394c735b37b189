// The input length of a time of day: the characters of a sample time with
// seconds in the user's format, also where seconds are not shown.
#pragma once

#include <cstdint>

std::int32_t GetTimeTextLength();
