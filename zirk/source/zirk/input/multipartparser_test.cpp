#include "input/multipartparser.h"

#include "input/requestvaluelist.h"
#include "input/testing/inputtest.h"
#include "host/bodystream.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kBoundary = "AaB03x";

// The chunk size that stands for a body the stream lends whole, in place.
constexpr std::size_t kInPlace = 0;

ComPtr<ISequentialStream> BodyIn(const std::string& body, std::size_t chunk) {
  if (chunk == kInPlace) return BodyStream::Create(std::make_shared<const std::string>(body));
  return ChunkedStream::Create(body, chunk);
}

struct Parsed {
  HRESULT result = S_OK;
  Pairs pairs;
  UploadDirectories uploads;
};

// A part with a Content-Disposition line; `file` adds a filename.
std::string Part(std::string_view disposition, std::string_view content) {
  return "--AaB03x\r\nContent-Disposition: form-data; " + std::string(disposition) +
         "\r\nContent-Type: application/octet-stream\r\n\r\n" + std::string(content) + "\r\n";
}

constexpr std::string_view kClose = "--AaB03x--\r\n";

class MultipartTest : public InputTest {
 protected:
  Parsed Parse(const std::string& body, std::size_t chunk = ReadBuffer::kWindowSize,
               std::string_view boundary = kBoundary) {
    Parsed parsed;
    RequestPairs pairs;
    ReadBuffer reader(BodyIn(body, chunk).Get(), 0);
    parsed.result = ParseMultipartFormData(pairs, reader, boundary, parsed.uploads, check_);
    for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
      parsed.pairs.emplace_back(pairs.names[i].View(), pairs.values[i].View());
    }
    return parsed;
  }

  UploadCheck check_ = [this](std::uint64_t size, std::string_view name) {
    checked_.emplace_back(std::string(name), size);
    return S_OK;
  };
  std::vector<std::pair<std::string, std::uint64_t>> checked_;
};

TEST_F(MultipartTest, ValueLinesArriveJoinedByLineFeeds) {
  const std::string head = "--AaB03x\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n";
  struct Case {
    std::string rest;  // after the part's headers
    std::string value;
    HRESULT result;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n--AaB03x--\r\n", "a\nb", S_OK},
      {"a\rb\nc\r\n--AaB03x--\r\n", "a\rb\nc", S_OK},
      {"a\r\r\nb\r\n--AaB03x--", "a\r\nb", S_OK},
      {"x\r\r\n--AaB03x--\r\n", "x\r", S_OK},
      {"no line end\r\n--AaB03x--\r\n", "no line end", S_OK},
      {"\r\n--AaB03x--\r\n", "", S_OK},
      {"a\r\n--AaB03\r\nb\r\n--AaB03x--", "a\n--AaB03\nb", S_OK},
      {"a\r\n--AaB03xyz\r\n", "a", S_FALSE},
      {"x\r\n", "x", S_FALSE},
      {"x\r", "x\r", S_FALSE},
      {"", "", S_FALSE},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{32000}, kInPlace}) {
      const Parsed parsed = Parse(head + c.rest, chunk);
      EXPECT_EQ(parsed.result, c.result) << c.rest << " in chunks of " << chunk;
      EXPECT_EQ(parsed.pairs, (Pairs{{"f", c.value}})) << c.rest << " in chunks of " << chunk;
    }
  }
}

TEST_F(MultipartTest, EachFileGetsADirectoryOfItsOwnBelowTheRuntimeDirectory) {
  const Parsed parsed = Parse(Part("name=\"up\"; filename=\"C:\\dir\\x.txt\"", "one") +
                              Part("name=\"doc\"; filename=\"a/b.pdf\"", "two") +
                              std::string(kClose));
  ASSERT_EQ(parsed.pairs.size(), 2u);
  ASSERT_EQ(parsed.uploads.GetPaths().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& directory = parsed.uploads.GetPaths()[i];
    EXPECT_EQ(directory.rfind(runtime_.string() + "/zirk-", 0), 0u) << directory;
    EXPECT_EQ(parsed.pairs[i].second.rfind(directory + "/", 0), 0u);
  }
  EXPECT_EQ(parsed.pairs[0], (std::pair<std::string, std::string>(
                                 "up", parsed.uploads.GetPaths()[0] + "/x.txt")));
  EXPECT_EQ(parsed.pairs[1].second, parsed.uploads.GetPaths()[1] + "/b.pdf");
  EXPECT_EQ(ReadFile(parsed.pairs[0].second), "one");
  EXPECT_EQ(ReadFile(parsed.pairs[1].second), "two");
  EXPECT_EQ(checked_, (std::vector<std::pair<std::string, std::uint64_t>>{
                          {"x.txt", 0}, {"x.txt", 3}, {"b.pdf", 0}, {"b.pdf", 3}}))
      << "checked before the copy and with the size stored";
}

TEST_F(MultipartTest, TheLastPartDecidesWhetherTheCloseDelimiterIsSeen) {
  // After a file the parser meets the rest of the delimiter line as a
  // header line, and "--" of the close delimiter likewise.
  EXPECT_EQ(Parse(Part("name=\"f\"; filename=\"x\"", "1") + std::string(kClose)).result, S_FALSE);
  EXPECT_EQ(Parse(Part("name=\"f\"", "1") + std::string(kClose)).result, S_OK);
  EXPECT_EQ(Parse(Part("name=\"f\"", "1")).result, S_FALSE) << "no close delimiter";
}

TEST_F(MultipartTest, PartsWithoutANameStoreNothingOrAnUnlistedFile) {
  const Parsed nameless = Parse(Part("size=3", "abc") + std::string(kClose));
  EXPECT_TRUE(nameless.pairs.empty());
  EXPECT_TRUE(nameless.uploads.GetPaths().empty());

  const Parsed fileOnly = Parse(Part("filename=\"kept.txt\"", "abc") + std::string(kClose));
  EXPECT_TRUE(fileOnly.pairs.empty());
  ASSERT_EQ(fileOnly.uploads.GetPaths().size(), 1u);
  EXPECT_EQ(ReadFile(fileOnly.uploads.GetPaths()[0] + "/kept.txt"), "abc");
}

TEST_F(MultipartTest, OnlyCrLfEndsLines) {
  const Parsed parsed = Parse(
      "--AaB03x\nContent-Disposition: form-data; name=\"f\"\n\nvalue\n--AaB03x--\n");
  EXPECT_EQ(parsed.result, S_FALSE);
  EXPECT_TRUE(parsed.pairs.empty());
}

TEST_F(MultipartTest, TheFileHoldsEveryByteUpToTheMarker) {
  const std::string content =
      std::string("\0\r\n--AaB03\r\r\n--AaB03y\r\n\r", 25) + std::string(70000, '\r') + "\n\r";
  for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{32000},
                            std::size_t{100000}, kInPlace}) {
    const Parsed parsed =
        Parse(Part("name=\"f\"; filename=\"bytes\"", content) + std::string(kClose), chunk);
    ASSERT_EQ(parsed.pairs.size(), 1u) << "chunks of " << chunk;
    EXPECT_EQ(ReadFile(parsed.pairs[0].second), content) << "chunks of " << chunk;
  }
}

TEST_F(MultipartTest, AValueLongerThanTheWindowArrivesWhole) {
  std::string content;
  std::string value;
  for (int i = 0; content.size() < 3 * ReadBuffer::kWindowSize; ++i) {
    const std::string line = std::string(i % 97, 'a' + i % 26) + (i % 5 == 0 ? "\r" : "");
    content += line + "\r\n";
    value += line + "\n";
  }
  for (std::size_t chunk : {ReadBuffer::kWindowSize, std::size_t{50000}, kInPlace}) {
    const Parsed parsed = Parse(Part("name=\"f\"", content) + std::string(kClose), chunk);
    EXPECT_EQ(parsed.result, S_OK) << "chunks of " << chunk;
    ASSERT_EQ(parsed.pairs.size(), 1u) << "chunks of " << chunk;
    EXPECT_EQ(parsed.pairs[0].second, value) << "chunks of " << chunk;
  }
}

TEST_F(MultipartTest, AZeroByteFailsTheValueShowingWhatFollows) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("ok\r\nb\0ad", 8), "[!]ad\r\n"},
      {std::string("z\0z\r\nq", 6), "[!]z\r\nq\r\n"},
      {std::string("\0", 1), "[!]\r\n"}};
  for (const auto& [content, shown] : cases) {
    for (std::size_t chunk : {ReadBuffer::kWindowSize, kInPlace}) {
      const Parsed parsed = Parse(Part("name=\"f\"", content), chunk);
      EXPECT_TRUE(FAILED(parsed.result)) << shown;
      EXPECT_TRUE(parsed.pairs.empty()) << shown;
      EXPECT_EQ(LastEngineError(), "reader got character 0: " + shown);
    }
  }
}

TEST_F(MultipartTest, Failures) {
  const Parsed truncated = Parse(Part("name=\"f\"; filename=\"x\"", "abc"));
  EXPECT_TRUE(FAILED(truncated.result));
  EXPECT_EQ(LastEngineError(), "form format error: eof boundary not found");

  const Parsed zero = Parse(std::string("--AaB03x\r\nContent-Disposition: \0x\r\n", 36));
  EXPECT_TRUE(FAILED(zero.result));
  EXPECT_EQ(LastEngineError(), "reader got character 0: [!]x\r\n");

  check_ = [](std::uint64_t, std::string_view) { return E_ACCESSDENIED; };
  const Parsed refused = Parse(Part("name=\"f\"; filename=\"x.exe\"", "MZ") + std::string(kClose));
  EXPECT_EQ(refused.result, E_ACCESSDENIED);
  EXPECT_TRUE(refused.pairs.empty());
  ASSERT_EQ(refused.uploads.GetPaths().size(), 1u);
  EXPECT_EQ(ReadFile(refused.uploads.GetPaths()[0] + "/x.exe"), "") << "nothing copied";

  check_ = [](std::uint64_t size, std::string_view) { return size > 2 ? E_FAIL : S_OK; };
  const Parsed tooLarge = Parse(Part("name=\"f\"; filename=\"big\"", "abc") + std::string(kClose));
  EXPECT_EQ(tooLarge.result, E_FAIL);
  EXPECT_TRUE(tooLarge.pairs.empty()) << "refused once its size is known";
}

TEST_F(MultipartTest, StoredNamesStayInsideTheirDirectory) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\dir\\x.txt", "x.txt"}, {"a/b.pdf", "b.pdf"},   {"..", "_"},
      {"dir/..", "_"},             {"", "_"},              {"a\\b/c\\d.e", "d.e"},
      {".profile", ".profile"},   {"bad\x01name.txt", "bad_name.txt"}};
  for (const auto& [given, stored] : cases) EXPECT_EQ(StoredFileName(given), stored) << given;
}

TEST_F(MultipartTest, UploadDirectoriesGoWithTheirList) {
  std::string path;
  {
    const Parsed parsed = Parse(Part("name=\"f\"; filename=\"x\"", "abc") + std::string(kClose));
    ASSERT_EQ(parsed.pairs.size(), 1u);
    path = parsed.pairs[0].second;
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(RuntimeEntries().empty());
}

// Runs the body maker with its arguments (no shell); true when it exits 0.
bool RunBodyMaker(const std::string& mode, const std::string& directory) {
  std::vector<std::string> args = {"/usr/bin/python3",
                                   std::string(OVT_INPUT_TESTDATA) + "/multipart_bodies.py", mode,
                                   directory};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A body that curl made, and one written byte by byte with a quoted
// boundary, each posted through a host request: the uploaded file arrives
// byte for byte, and is gone once its form list is.
class MadeBodyTest : public InputTest {
 protected:
  void PostMadeBody(const std::string& mode);
};

void MadeBodyTest::PostMadeBody(const std::string& mode) {
  const std::filesystem::path made = dir() / mode;
  std::filesystem::create_directories(made);
  ASSERT_TRUE(RunBodyMaker(mode, made.string()));
  const std::string upload = ReadFile((made / "upload.bin").string());
  ASSERT_GT(upload.size(), 10000u);

  const auto host = MakeHost({}, ReadFile((made / "body").string()),
                             {{"Content-Type", ReadFile((made / "content-type").string())}});
  std::string stored;
  {
    RequestValueList form;
    const HRESULT result = form.LoadForm(host.Get(), nullptr, JuxLib::CJuxValue(), {});
    const RequestPairs& pairs = form.GetPairs();
    WytGuiBase::AnsiStr value;
    if (mode == "curl") {
      EXPECT_EQ(result, S_FALSE) << "the last part is a file";
      ASSERT_EQ(form.Get("title", value), S_OK);
      EXPECT_EQ(value.View(), "Quarterly report");
      ASSERT_EQ(form.Get("upload", value), S_OK);
      EXPECT_EQ(std::filesystem::path(std::string(value.View())).filename().string(), "report.bin");
    } else {
      EXPECT_EQ(result, S_OK);
      ASSERT_EQ(pairs.GetCount(), 3u);
      ASSERT_EQ(form.Get("notes", value), S_OK);
      EXPECT_EQ(value.View(), "first line\nsecond line");
      ASSERT_EQ(form.Get("empty", value), S_OK);
      EXPECT_EQ(value.View(), "");
      ASSERT_EQ(form.Get("scan", value), S_OK);
      EXPECT_EQ(std::filesystem::path(std::string(value.View())).filename().string(), "page 1.bin");
    }
    stored = value.View();
    EXPECT_EQ(ReadFile(stored), upload);
  }
  EXPECT_FALSE(std::filesystem::exists(stored));
  EXPECT_TRUE(RuntimeEntries().empty());
}

TEST_F(MadeBodyTest, CurlUploadArrivesByteForByteAndIsGoneAfterTheRequest) {
  PostMadeBody("curl");
}

TEST_F(MadeBodyTest, HandWrittenUploadArrivesByteForByteAndIsGoneAfterTheRequest) {
  PostMadeBody("raw");
}

}  // namespace
