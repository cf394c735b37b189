// Percent-encoding of URL parts (RFC 3986).
#pragma once

#include <string>
#include <string_view>

namespace WytOssHttpCli {

// `text` as one path segment: every byte but the unreserved characters
// (A-Z a-z 0-9 - . _ ~) becomes %XX, so "/" , "?" and "#" cannot end the
// segment. Empty for an empty text, one of INT_MAX bytes or more, or when
// memory runs out.
std::string EscapePathSegment(std::string_view text);

}  // namespace WytOssHttpCli
