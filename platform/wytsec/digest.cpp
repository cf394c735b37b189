#include "wytsec/digest.h"

#include "wytsec/secencoding.h"

#include <openssl/evp.h>

namespace WytOssSec {
namespace {

// Fetched once for the process: a digest given by its built-in handle is
// looked up in the providers again on every call, which costs more than
// digesting a short text. Fetched digests are immutable and shared by threads.
const EVP_MD* Algorithm(int kind) {
  static EVP_MD* const kSha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  static EVP_MD* const kSha512 = EVP_MD_fetch(nullptr, "SHA512", nullptr);
  switch (kind) {
    case kDigestSha256:
      return kSha256;
    case kDigestSha512:
      return kSha512;
    default:
      return nullptr;
  }
}

}  // namespace

std::string CreateDigest(std::string_view text, int kind, int encoding) {
  const EVP_MD* md = Algorithm(kind);
  if (md == nullptr) return {};
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), hash, &size, md, nullptr) != 1) return {};
  std::string encoded;
  if (FAILED(EncodeBytes({reinterpret_cast<const char*>(hash), size}, encoding, encoded)))
    return {};
  return encoded;
}

}  // namespace WytOssSec
