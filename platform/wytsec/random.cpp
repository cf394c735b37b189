/*
 * Draws random bytes through OpenSSL into a local string and moves them out only on success, so a
 * failure leaves the caller's `bytes` as they were.
 */
#include "wytsec/random.h"

#include <openssl/rand.h>

namespace WytOssSec {

HRESULT RandomBytes(std::size_t count, std::string& bytes) {
  std::string out(count, '\0');
  if (count > 0 &&
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    return E_FAIL;
  }
  bytes = std::move(out);
  return S_OK;
}

}  // namespace WytOssSec
