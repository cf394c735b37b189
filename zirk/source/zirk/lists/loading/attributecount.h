// The number of values an attribute of an object holds.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

struct ViewProcessContext;

// The length of a value list, 1 for any other set value, 0 for unset,
// blank or an error. (lists/loading/liststreaming.cpp)
std::uint32_t CountAttributeValues(const ViewProcessContext& context,
                                   const JuxLib::CJuxValue& object,
                                   const JuxLib::CJuxObject& attribute);
