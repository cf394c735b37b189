// The next rolling key of exports and of imports. The kernel keeps one
// numeric key per direction and asks for the next one whenever it rolls
// the key forward; nothing in the engine stores or compares keys.
//
//   OVTZIRKUpdateExportKey, OVTZIRKUpdateImportKey
//       1 the previous key (a decimal text), 2 the date-time; out 3 the
//       next key
//
// These keys only tell one roll from the next. They are no security
// control: anybody who knows the constants below and the previous key can
// derive the next one.
//
// The next key mixes the previous key's digits, reversed, with the year,
// month, day and hour of the date-time (the hour counts one more from
// minute 30 on): second addend + (first addend + mix) / divisor, in
// unsigned 32-bit arithmetic. The constants of each direction come from
// the environment (OVTZIRK_EXPORTKEY_ADDEND1, _DIVISOR, _ADDEND2 and the
// same with IMPORTKEY), each defaulting to the built-in value; a divisor
// of 0 counts as unset.
#pragma once

#include "com/hresult.h"
#include "generation/usecase.h"
#include "h/juxvalue.h"

#include <cstdint>

OVT_GENERATION_USE_CASE(OVTZIRKUpdateExportKey);
OVT_GENERATION_USE_CASE(OVTZIRKUpdateImportKey);

struct RollingKeyConstants {
  std::uint32_t first_addend = 0;
  std::uint32_t divisor = 1;
  std::uint32_t second_addend = 0;
};

// The constants of each direction, read from the environment once.
const RollingKeyConstants& GetExportKeyConstants();
const RollingKeyConstants& GetImportKeyConstants();

// `out` becomes the next key after `previous` (a string, a one-element list
// looked through; anything else or a text that is no number counts as 0)
// at `date_time`. S_OK.
[[nodiscard]] HRESULT DeriveNextKey(const JuxLib::CJuxValue& previous,
                                    const JuxLib::CJuxValue& date_time,
                                    const RollingKeyConstants& constants, JuxLib::CJuxValue& out);
