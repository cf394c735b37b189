// Multipart parsing of a 50 MB body, beside two floors: a plain memchr scan
// of the same body for its CR bytes, the least work any parser of CR LF
// lines does; and, for the body with a file, one write() of the file's bytes
// into a new file in the folder where uploads land, the least work any
// upload does.
#include "com/comobject.h"
#include "com/stream.h"
#include "host/bodyview.h"
#include "input/multipartparser.h"
#include "input/readbuffer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr std::size_t kBodySize = 50 * 1000 * 1000;

// The body from memory, as the host's stream hands it out: read, or lent in
// place.
class MemoryStream : public ComObjectRoot, public ISequentialStream, public IBodyView {
 public:
  using Interfaces = ComInterfaces<ISequentialStream, IBodyView>;
  explicit MemoryStream(const std::string& body) : body_(body) {}
  HRESULT Read(void* data, ULONG size, ULONG* read) override {
    const std::size_t count = std::min<std::size_t>(size, body_.size() - position_);
    std::memcpy(data, body_.data() + position_, count);
    position_ += count;
    *read = static_cast<ULONG>(count);
    return count < size ? S_FALSE : S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetView(const char** data, std::size_t* size) override {
    *data = body_.data() + position_;
    *size = body_.size() - position_;
    return S_OK;
  }

 private:
  const std::string& body_;
  std::size_t position_ = 0;
};

// The same body from a stream that only reads, taken window by window.
class ReadOnlyStream : public MemoryStream {
 public:
  using Interfaces = ComInterfaces<ISequentialStream>;
  using MemoryStream::MemoryStream;
};

std::string Part(const std::string& disposition, const std::string& content) {
  return "--BenchBoundary\r\nContent-Disposition: form-data; " + disposition + "\r\n\r\n" +
         content + "\r\n";
}

// Text of lines of about 100 bytes.
std::string TextLines(std::size_t size) {
  std::string text;
  const std::string line(98, 'w');
  while (text.size() < size) text += line + "\r\n";
  text.resize(size);
  return text;
}

std::string RandomBytes(std::size_t size) {
  std::mt19937_64 random(7);
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    const std::uint64_t word = random();
    std::memcpy(bytes.data() + i, &word, 8);
  }
  return bytes;
}

// The bytes of the uploaded file.
const std::string& FileBytes() {
  static const std::string kBytes = RandomBytes(kBodySize);
  return kBytes;
}

// A few fields: four large text values, or a binary file with small ones.
const std::string& Body(bool with_file) {
  static const std::string kFields = [] {
    std::string body;
    for (int i = 0; i < 4; ++i) {
      body += Part("name=\"field" + std::to_string(i) + "\"", TextLines(kBodySize / 4));
    }
    return body + "--BenchBoundary--\r\n";
  }();
  static const std::string kFile = Part("name=\"title\"", "Quarterly report") +
                                   Part("name=\"upload\"; filename=\"report.bin\"", FileBytes()) +
                                   Part("name=\"notes\"", TextLines(200)) + "--BenchBoundary--\r\n";
  return with_file ? kFile : kFields;
}

// Values of megabytes come and go with each iteration. glibc's adaptive
// thresholds hand their memory back to the system after some iterations and
// not others, and the kernel faults it in afresh, which swamps the parse in
// the figures: the thresholds are pinned.
void PinAllocator() {
  static const bool kPinned =
      mallopt(M_MMAP_THRESHOLD, 32 << 20) != 0 && mallopt(M_TRIM_THRESHOLD, 1 << 30) != 0;
  benchmark::DoNotOptimize(kPinned);
}

// The folder below which uploads land; empty when none could be made.
const std::string& UseScratchRuntimeDirectory() {
  static const std::string kDirectory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "multipart-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) return std::string();
    setenv("OVT_RUNTIME_DIR", pattern.c_str(), 1);
    return pattern;
  }();
  return kDirectory;
}

// Whether the upload folder is there, else the benchmark ends.
bool ScratchReady(benchmark::State& state) {
  if (UseScratchRuntimeDirectory().empty()) {
    state.SkipWithError("making the upload folder: no temporary folder");
  }
  return !UseScratchRuntimeDirectory().empty();
}

template <class Stream>
void BM_MultipartParse(benchmark::State& state) {
  PinAllocator();
  if (!ScratchReady(state)) return;
  const std::string& body = Body(state.range(0) != 0);
  const UploadStore::ImportCheck accept = [](std::uint64_t, std::string_view) { return S_OK; };
  for (auto _ : state) {
    RequestPairs pairs;
    UploadStore uploads(accept);
    ReadBuffer reader(ComObject<Stream>::Create(body).Get(), 0);
    if (ParseMultipartFormData(pairs, reader, "BenchBoundary", uploads) != S_OK) {
      state.SkipWithError("parse failed");
      break;
    }
    benchmark::DoNotOptimize(pairs);
    state.PauseTiming();
    uploads.RemoveAll();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_MultipartParse<MemoryStream>)
    ->Name("BM_MultipartParse")
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"file"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultipartParse<ReadOnlyStream>)
    ->Name("BM_MultipartParseWindowed")
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"file"})
    ->Unit(benchmark::kMillisecond);

void BM_MemchrFloor(benchmark::State& state) {
  const std::string& body = Body(state.range(0) != 0);
  for (auto _ : state) {
    std::size_t crs = 0;
    for (const char *at = body.data(), *end = at + body.size();
         (at = static_cast<const char*>(std::memchr(at, '\r', end - at))) != nullptr; ++at) {
      ++crs;
    }
    benchmark::DoNotOptimize(crs);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_MemchrFloor)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMillisecond);

// Creates a file in the upload folder, writes the file's bytes and closes
// it; removing it is not timed, as the parse's removal of its uploads is not.
void BM_WriteFloor(benchmark::State& state) {
  PinAllocator();
  if (!ScratchReady(state)) return;
  const std::string& bytes = FileBytes();
  const std::string path = UseScratchRuntimeDirectory() + "/write-floor.bin";
  for (auto _ : state) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
      state.SkipWithError("open failed");
      break;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
      if (count <= 0) break;
      written += static_cast<std::size_t>(count);
    }
    close(file);
    if (written < bytes.size()) {
      state.SkipWithError("writing the file: the write failed");
      break;
    }
    state.PauseTiming();
    unlink(path.c_str());
    state.ResumeTiming();
  }
  // The body that carries the file, so that the rate compares with the parse's.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body(true).size()));
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

}  // namespace
