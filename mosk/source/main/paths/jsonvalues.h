// The long string values of a JSON text replaced by their size, so that a
// state dump stays readable. A value is what follows the three characters
// quote, colon, quote up to the next quote that no odd number of
// backslashes escapes; one longer than `limit` bytes becomes
// "--------Size JSON-Value(<bytes> BYTES)--------", beyond 10,000,000 bytes
// "--------Size JSON-Value(<bytes> BYTES)<--------Exceeds-10MB-". The
// scan stops at a value without its closing quote.
#pragma once

#include <cstddef>
#include <string>

namespace MoskPaths {

void ShortenJsonValues(std::string& text, std::size_t limit);

}  // namespace MoskPaths
