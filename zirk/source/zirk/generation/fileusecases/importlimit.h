// How large a file may be that the current user imports or uploads into a
// target object.
//
//   OVTZIRKGetImportLimit
//       2 the file size in bytes, 3 the file name, 4 report an oversized
//       file to the user's kernel action, 5 the target object; out 1 the
//       limit in bytes, 6 the second limit in bytes
//
// The limit (in megabytes of 1,000,000 bytes) is the web configuration's,
// lowered to the user's own when that is smaller, then handed to the
// target's adjustment method (the current user's when the target is a
// ghost); without any setting it is 2^34 bytes. A size over the limit is
// the kernel error ErrFileTooLarge naming the file and the limit in MB, and
// nothing is written.
#pragma once

#include "generation/usecase.h"

#include <cstdint>

OVT_GENERATION_USE_CASE(OVTZIRKGetImportLimit);

// The limit without any setting.
inline constexpr std::int64_t kUnlimitedImportBytes = 0x400000000;
inline constexpr std::int64_t kBytesPerMegabyte = 1000000;
