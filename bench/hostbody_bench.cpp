// Multipart parsing of a 50 MB body as ovthost hands it over: the body
// stream lends the bytes in place from memory, or from the temporary file
// that a body above the file threshold is kept in, mapped read-only.
#include "com/comptr.h"
#include "host/bodystream.h"
#include "host/requestbody.h"
#include "input/multipartparser.h"
#include "input/readbuffer.h"
#include "input/uploadstore.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr std::size_t kBodySize = 50 * 1000 * 1000;

std::string Part(const std::string& disposition, const std::string& content) {
  return "--BenchBoundary\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" +
         content + "\r\n";
}

std::string Noise(std::size_t size) {
  std::independent_bits_engine<std::mt19937, 8, unsigned> random(7);
  std::string bytes(size, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
  return bytes;
}

// A binary file between two small fields.
const std::string& Body() {
  static const std::string kBody =
      Part("name=\"title\"", "Quarterly report") +
      Part("name=\"upload\"; filename=\"report.bin\"", Noise(kBodySize)) +
      Part("name=\"notes\"", "none") + "--BenchBoundary--\r\n";
  return kBody;
}

// A fresh folder for the body files and, as the kernel's runtime folder, for
// the uploads; empty when none could be made.
std::string MakeScratchDirectory() {
  std::string folder = std::filesystem::temp_directory_path() / "hostbody-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr || setenv("OVT_RUNTIME_DIR", folder.c_str(), 1) != 0) {
    return {};
  }
  return folder;
}

const std::string& ScratchDirectory() {
  static const std::string kDirectory = MakeScratchDirectory();
  return kDirectory;
}

// The body gathered as the server gathers it, in pieces of 64 KiB.
std::shared_ptr<const RequestBody> Gathered(bool in_file) {
  const std::string& bytes = Body();
  std::shared_ptr<BodyBudget> budget = BodyBudget::Create(bytes.size());
  BodyCollector collector(in_file ? 0 : bytes.size(), ScratchDirectory(), *budget->Take(0),
                          bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 65536) {
    collector.Append(std::string_view(bytes).substr(at, 65536));
  }
  return collector.Finish();
}

// One parse of `body`, its uploads kept in `uploads`; false when it fails.
bool Parse(const std::shared_ptr<const RequestBody>& body, UploadStore& uploads) {
  RequestPairs pairs;
  ReadBuffer reader(BodyStream::Create(body).Get(), 0);
  const HRESULT parsed = ParseMultipartFormData(pairs, reader, "BenchBoundary", uploads);
  benchmark::DoNotOptimize(pairs);
  return parsed == S_OK;
}

// Arg: 1 for a body kept in a file.
void BM_MultipartParseHostBody(benchmark::State& state) {
  if (ScratchDirectory().empty()) {
    return state.SkipWithError("making the body's folder: no temporary folder");
  }
  const std::shared_ptr<const RequestBody> body = Gathered(state.range(0) != 0);
  if (!body || body->View().size() != Body().size()) {
    state.SkipWithError("the body was not kept");
    return;
  }
  // glibc's adaptive thresholds would hand the megabytes of each upload back
  // to the system and fault them in afresh, and the first upload file takes
  // its pages from the system: both swamp the parse in the figures.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const UploadStore::ImportCheck accept = [](std::uint64_t, std::string_view) { return S_OK; };
  UploadStore warm_up(accept);
  Parse(body, warm_up);
  warm_up.RemoveAll();
  for (auto _ : state) {
    UploadStore uploads(accept);
    if (!Parse(body, uploads)) {
      state.SkipWithError("parse failed");
      break;
    }
    state.PauseTiming();
    uploads.RemoveAll();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body->View().size()));
}
BENCHMARK(BM_MultipartParseHostBody)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"file"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
