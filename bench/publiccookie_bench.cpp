// The public session cookie read from a Cookie header of 4 KiB and checked
// (found among other cookies, deciphered and authenticated, its address,
// time and lifetime checked), beside OpenSSL's EVP AES-256-GCM deciphering
// the same value alone. Target: the read costs at most 3 times the floor.
// Release, one core (taskset -c 9), on a 15-core machine at a load average
// of 26: 2.67 times the floor (2.63 to 2.95); in instructions (callgrind)
// 18,400 beside 8,100. The floor prepares the key on every value; the
// reader's cipher keeps it prepared, so its deciphering (about 2,900) costs
// less than the floor, and the rest is the header: its copy out of the
// host, the search from one "=" to the next, the client's address and the
// settings, each read once.
//
//   bin/bench_publiccookie --benchmark_filter='BM_ReadProtectedCookie|BM_GcmFloor'

#include "benchsetup.h"
#include "gate/cookiesettings.h"
#include "gate/protectedcookie.h"
#include "host/hostrequest.h"
#include "host/publiccookiekey.h"
#include "juxlib/juxruntime.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "wytgui/datetime.h"
#include "wytsec/secencoding.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

namespace {

constexpr const char* kName = "ovt-public-session";
constexpr const char* kClient = "192.0.2.7";
constexpr std::size_t kHeaderSize = 4096;
constexpr std::size_t kIvSize = 12;
constexpr std::size_t kTagSize = 16;
const WytGuiBase::DateTime kNow{2026, 3, 5, 10, 0, 0};

// The kernel with the engine's model and a cookie key; the session cookie
// as a browser sends it back, behind other cookies up to 4 KiB.
struct Fixture {
  Fixture() {
    JuxLib::CJuxRuntime::BootStatic();
    if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) return;
    std::string error;
    if (!setup.Check("making the cookie key", SUCCEEDED(EnsurePublicCookieKey(&error)), error)) {
      return;
    }
    auto writer = Host({});
    WritePublicPasswordCookie(transaction, *writer.Get(), "/public/T", kNow, kName, "1");
    const HostResponse response = writer->Finish();
    if (!setup.Check("writing the cookie", !response.headers.empty(), "no Set-Cookie header")) {
      return;
    }
    const std::string& set = response.headers.back().value;
    value = set.substr(set.find('=') + 1, set.find(';') - set.find('=') - 1);
    header = std::string(kName) + "=" + value;
    for (int i = 0; header.size() < kHeaderSize; ++i) {
      header = "other" + std::to_string(i) + "=" + std::string(40, 'x') + "; " + header;
    }
  }

  static ComPtr<ComObject<HostRequest>> Host(std::vector<HttpHeader> headers) {
    HostRequestInput input;
    input.method = "GET";
    input.path = "/public/T";
    input.headers = std::move(headers);
    input.remote_address = kClient;
    return HostRequest::Create(std::move(input));
  }

  BenchSetup setup;
  const JuxLib::CJuxTransaction transaction{JuxLib::CJuxTransaction::kCreateNew};
  std::string value;
  std::string header;
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

void BM_ReadProtectedCookie(benchmark::State& state) {
  Fixture& fixture = Shared();
  if (!fixture.setup.Ready(state)) return;
  auto host = Fixture::Host({{"Cookie", fixture.header}});
  for (auto _ : state) {
    const std::string read = ReadProtectedCookie(fixture.transaction, *host.Get(), kNow, kName);
    if (read != "1") state.SkipWithError("the cookie did not read");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadProtectedCookie);

void BM_GcmFloor(benchmark::State& state) {
  Fixture& fixture = Shared();
  if (!fixture.setup.Ready(state)) return;
  const std::size_t separator = fixture.value.find('$');
  std::string iv;
  std::string sealed;
  if (FAILED(WytOssSec::DecodeText(fixture.value.substr(0, separator),
                                   WytOssSec::kSecEncodingBase64Url, iv)) ||
      FAILED(WytOssSec::DecodeText(fixture.value.substr(separator + 1),
                                   WytOssSec::kSecEncodingCipherText, sealed)) ||
      iv.size() != kIvSize || sealed.size() < kTagSize) {
    state.SkipWithError("the value does not decode");
    return;
  }
  std::string key;
  if (FAILED(WytOssSec::DecodeText(GetTransactionCookieSettings(fixture.transaction).GetCipherKey(),
                                   WytOssSec::kSecEncodingBase64Url, key))) {
    state.SkipWithError("the key does not decode");
    return;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.data());
  const int plain_size = static_cast<int>(sealed.size() - kTagSize);
  std::string plain(sealed.size(), '\0');
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int length = 0;
    EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    EVP_DecryptUpdate(context, nullptr, &length, reinterpret_cast<const unsigned char*>(kName),
                      static_cast<int>(std::char_traits<char>::length(kName)));
    EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &length, bytes,
                      plain_size);
    EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagSize,
                        const_cast<unsigned char*>(bytes + plain_size));
    if (EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()), &length) !=
        1) {
      state.SkipWithError("the value does not decipher");
    }
    benchmark::DoNotOptimize(plain);
  }
  EVP_CIPHER_CTX_free(context);
}
BENCHMARK(BM_GcmFloor);

}  // namespace
