// Bytes from the cryptographically secure generator.
#pragma once

#include "com/hresult.h"

#include <cstddef>
#include <string>

namespace WytOssSec {

// `count` random bytes; E_FAIL when the generator is not seeded.
HRESULT RandomBytes(std::size_t count, std::string& bytes);

}  // namespace WytOssSec
