#include "wytsec/digest.h"

#include "wytsec/secencoding.h"

#include <openssl/evp.h>

namespace WytOssSec {
namespace {

const EVP_MD* Algorithm(int kind) {
  switch (kind) {
    case kDigestSha256:
      return EVP_sha256();
    case kDigestSha512:
      return EVP_sha512();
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
