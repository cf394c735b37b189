// The schema the recording controls write in writing mode (prefix "rec"):
// a Call element per call with its control and operation as attributes and
// an Arg child per argument. Benchmarks push the same elements themselves.
#pragma once

#include "h/schemainfo.h"
#include "h/testing/testschemas.h"

#include <cstdint>

namespace RecordingSchema {

enum Element : std::uint8_t { kCall, kArg, kElementCount };
enum Attribute : std::uint8_t { kControl, kOp, kAttributeCount };

inline constexpr const char* kElementNames[] = {"Call", "Arg"};
inline constexpr const char* kShortElementNames[] = {"C", "A"};
inline constexpr const char* kAttributeNames[] = {"control", "op"};
inline constexpr const char* kShortAttributeNames[] = {"c", "o"};
inline constexpr TestSchemas::Rows<kElementCount, kAttributeCount> kAttributeRows{{kControl, kOp},
                                                                                  {}};
inline constexpr TestSchemas::Rows<kElementCount, kElementCount> kChildRows{{kArg}, {}};
inline constexpr std::uint64_t kMultipleMasks[] = {TestSchemas::Bit(kArg), 0};

inline constexpr CmGen::SchemaInfo kInfo{
    .long_element_names = kElementNames,
    .long_attribute_names = kAttributeNames,
    .short_element_names = kShortElementNames,
    .short_attribute_names = kShortAttributeNames,
    .prefix = "rec",
    .counts = CmGen::SchemaInfo::MakeCounts(kAttributeCount, kElementCount),
    .attribute_rows = kAttributeRows.cells.data(),
    .child_rows = kChildRows.cells.data(),
    .multiple_masks = kMultipleMasks,
};

}  // namespace RecordingSchema
