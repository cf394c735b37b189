// Digests of texts as stable, deterministic text.
#pragma once

#include <string>
#include <string_view>

namespace WytOssSec {

enum DigestKind : int {
  kDigestSha256 = 0,
  kDigestSha512 = 1,
};

// The digest of `text` (its bytes as given) in a SecEncoding; the same input
// always gives the same text. Empty for an unknown kind or encoding.
std::string CreateDigest(std::string_view text, int kind, int encoding);

}  // namespace WytOssSec
