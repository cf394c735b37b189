#include "input/multipartparser.h"

#include "h/uploadfolder.h"
#include "host/bodystream.h"
#include "input/requestvaluelist.h"
#include "input/testing/inputtest.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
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
  explicit Parsed(UploadStore::ImportCheck check) : uploads(std::move(check)) {}
  HRESULT result = S_OK;
  Pairs pairs;
  UploadStore uploads;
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
    Parsed parsed(check_);
    RequestPairs pairs;
    ReadBuffer reader(BodyIn(body, chunk).Get(), 0);
    parsed.result = ParseMultipartFormData(pairs, reader, boundary, parsed.uploads);
    for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
      parsed.pairs.emplace_back(pairs.names[i].View(), pairs.values[i].View());
    }
    return parsed;
  }

  // The error text of a failed parse; empty for success.
  std::string ErrorOf(const Parsed& parsed) const {
    return FAILED(parsed.result) ? LastEngineError() : std::string();
  }

  UploadStore::ImportCheck check_ = [this](std::uint64_t size, std::string_view name) {
    checked_.emplace_back(std::string(name), size);
    return S_OK;
  };
  std::vector<std::pair<std::string, std::uint64_t>> checked_;
};

TEST_F(MultipartTest, ValueLinesArriveJoinedByLineFeeds) {
  const std::string head = "--AaB03x\r\nContent-Disposition: form-data; name=\"f\"\r\n\r\n";
  const std::string no_close = "malformed multipart body: no closing delimiter";
  struct Case {
    std::string rest;  // after the part's headers
    Pairs pairs;
    std::string error = {};  // empty for success
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n--AaB03x--\r\n", {{"f", "a\nb"}}},
      {"a\rb\nc\r\n--AaB03x--\r\n", {{"f", "a\rb\nc"}}},
      {"a\r\r\nb\r\n--AaB03x--", {{"f", "a\r\nb"}}},
      {"x\r\r\n--AaB03x--\r\n", {{"f", "x\r"}}},
      {"no line end\r\n--AaB03x--\r\n", {{"f", "no line end"}}},
      {"\r\n--AaB03x--\r\n", {{"f", ""}}},
      {"--AaB03x--\r\n", {{"f", ""}}},
      {"a\r\n--AaB03\r\nb\r\n--AaB03x--", {{"f", "a\n--AaB03\nb"}}},
      {"a\r\n--AaB03x--the epilogue\r\n", {{"f", "a"}}},
      {"a\r\n--AaB03xyz\r\n",
       {{"f", "a"}},
       "malformed multipart body: text after the boundary at byte 65"},
      {"a\r\n--AaB03x\r\n", {{"f", "a"}}, no_close},
      {"a\r\n--AaB03x", {{"f", "a"}}, no_close},
      {"half a val", {}, no_close},
      {"x\r\n", {}, no_close},
      {"x\r", {}, no_close},
      {"", {}, no_close},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{32000}, kInPlace}) {
      const Parsed parsed = Parse(head + c.rest, chunk);
      EXPECT_EQ(ErrorOf(parsed), c.error) << c.rest << " in chunks of " << chunk;
      EXPECT_EQ(parsed.pairs, c.pairs) << c.rest << " in chunks of " << chunk;
    }
  }
}

TEST_F(MultipartTest, EachFileGoesToTheUploadStore) {
  const Parsed parsed =
      Parse(Part("name=\"up\"; filename=\"C:\\dir\\x.txt\"", "one") +
            Part("name=\"doc\"; filename=\"a/b.pdf\"", "two") + std::string(kClose));
  EXPECT_EQ(parsed.result, S_OK);
  ASSERT_EQ(parsed.uploads.GetDirectories().size(), 2u);
  EXPECT_EQ(parsed.pairs, (Pairs{{"up", parsed.uploads.GetDirectories()[0] + "/x.txt"},
                                 {"doc", parsed.uploads.GetDirectories()[1] + "/b.pdf"}}));
  EXPECT_EQ(ReadFile(parsed.pairs[0].second), "one");
  EXPECT_EQ(ReadFile(parsed.pairs[1].second), "two");
  EXPECT_EQ(checked_, (std::vector<std::pair<std::string, std::uint64_t>>{
                          {"x.txt", 0}, {"x.txt", 3}, {"b.pdf", 0}, {"b.pdf", 3}}))
      << "checked before the copy and with the size stored";
}

TEST_F(MultipartTest, TheCloseDelimiterEndsTheBodyAfterAFileOrAValue) {
  for (const char* disposition : {"name=\"f\"; filename=\"x\"", "name=\"f\""}) {
    EXPECT_EQ(Parse(Part(disposition, "1") + std::string(kClose)).result, S_OK) << disposition;
    EXPECT_EQ(Parse(Part(disposition, "1") + "--AaB03x--").result, S_OK) << disposition;
    const Parsed cut = Parse(Part(disposition, "1") + Part("name=\"g\"", "2"));
    EXPECT_EQ(ErrorOf(cut), "malformed multipart body: no closing delimiter") << disposition;
    EXPECT_EQ(cut.pairs.size(), 1u) << "the pairs read before stay";
  }
  const Parsed empty = Parse("preamble\r\n" + std::string(kClose) + "epilogue");
  EXPECT_EQ(empty.result, S_OK);
  EXPECT_TRUE(empty.pairs.empty());

  // Blanks after a boundary are transport padding.
  const Parsed padded = Parse(
      "--AaB03x \t\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
      "--AaB03x\t\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n"
      "--AaB03x-- \r\n");
  EXPECT_EQ(padded.result, S_OK);
  EXPECT_EQ(padded.pairs, (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST_F(MultipartTest, ABodyWithoutTheDeclaredBoundaryFails) {
  for (const std::string& body :
       {Part("name=\"f\"", "1") + std::string(kClose), std::string(), std::string("just text")}) {
    const Parsed parsed = Parse(body, ReadBuffer::kWindowSize, "Other");
    EXPECT_EQ(ErrorOf(parsed),
              "malformed multipart body: no delimiter line of the declared boundary")
        << body;
    EXPECT_TRUE(parsed.pairs.empty());
  }
}

// Header lines as browsers, curl and hand-made clients write them; the
// parser of the lines has its own test (partheaders_test.cpp).
TEST_F(MultipartTest, PartHeadersAreReadAsTheRfcsWriteThem) {
  const std::vector<std::pair<std::string, Pairs>> cases = {
      {"Content-Disposition:form-data; name=\"f\"", {{"f", "v"}}},
      {"content-disposition: Form-Data;name=f", {{"f", "v"}}},
      {"Content-Type: text/plain\r\nContent-Disposition: form-data; name=\"a\\\"b\"",
       {{"a\"b", "v"}}},
      {"Content-Disposition: form-data;\r\n name=\"folded\"", {{"folded", "v"}}},
  };
  for (const auto& [headers, pairs] : cases) {
    const Parsed parsed = Parse("--AaB03x\r\n" + headers + "\r\n\r\nv\r\n" + std::string(kClose));
    EXPECT_EQ(parsed.result, S_OK) << headers;
    EXPECT_EQ(parsed.pairs, pairs) << headers;
  }
  const Parsed file =
      Parse("--AaB03x\r\nContent-Disposition:form-data;filename=\"x.txt\";name=up\r\n\r\nabc\r\n" +
            std::string(kClose));
  ASSERT_EQ(file.pairs.size(), 1u);
  EXPECT_EQ(ReadFile(file.pairs[0].second), "abc");
}

TEST_F(MultipartTest, APartWhoseHeadersCannotBeReadFailsTheParse) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Content-Disposition: form-data; name=\"secret",
       "part 2: Content-Disposition: unterminated quoted string"},
      {"Content-Type: text/plain", "part 2: no Content-Disposition header"},
      {"Content-Disposition: attachment; filename=\"x\"",
       "part 2: Content-Disposition is not form-data"},
      {"Content-Disposition: form-data; name=f\r\n--AaB03x",
       "part 2: no empty line after the headers"},
  };
  for (const auto& [headers, error] : cases) {
    const Parsed parsed = Parse(Part("name=\"first\"", "1") + "--AaB03x\r\n" + headers +
                                "\r\n\r\nv\r\n" + std::string(kClose));
    EXPECT_EQ(ErrorOf(parsed), "malformed multipart body: " + error) << headers;
    EXPECT_EQ(parsed.pairs, (Pairs{{"first", "1"}})) << headers;
  }
}

TEST_F(MultipartTest, PartsWithoutANameStoreNothingOrAnUnlistedFile) {
  const Parsed nameless = Parse(Part("size=3", "abc") + std::string(kClose));
  EXPECT_EQ(nameless.result, S_OK);
  EXPECT_TRUE(nameless.pairs.empty());
  EXPECT_TRUE(nameless.uploads.GetDirectories().empty());

  const Parsed file_only = Parse(Part("filename=\"kept.txt\"", "abc") + std::string(kClose));
  EXPECT_EQ(file_only.result, S_OK);
  EXPECT_TRUE(file_only.pairs.empty());
  ASSERT_EQ(file_only.uploads.GetDirectories().size(), 1u);
  EXPECT_EQ(ReadFile(file_only.uploads.GetDirectories()[0] + "/kept.txt"), "abc");
}

TEST_F(MultipartTest, OnlyCrLfEndsLines) {
  const Parsed parsed =
      Parse("--AaB03x\nContent-Disposition: form-data; name=\"f\"\n\nvalue\n--AaB03x--\n");
  EXPECT_EQ(ErrorOf(parsed), "malformed multipart body: text after the boundary at byte 8");
  EXPECT_TRUE(parsed.pairs.empty());
}

TEST_F(MultipartTest, TheFileHoldsEveryByteUpToTheMarker) {
  const std::string content =
      std::string("\0\r\n--AaB03\r\r\n--AaB03y\r\n\r", 25) + std::string(70000, '\r') + "\n\r";
  for (std::size_t chunk :
       {std::size_t{1}, std::size_t{7}, std::size_t{32000}, std::size_t{100000}, kInPlace}) {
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

TEST_F(MultipartTest, AZeroByteFailsTheValueNamingItsOffset) {
  for (const std::string& content :
       {std::string("ok\r\nb\0ad", 8), std::string("z\0z\r\nq", 6), std::string("\0", 1)}) {
    const std::string body = Part("name=\"f\"", content) + std::string(kClose);
    for (std::size_t chunk : {std::size_t{3}, ReadBuffer::kWindowSize, kInPlace}) {
      const Parsed parsed = Parse(body, chunk);
      EXPECT_EQ(ErrorOf(parsed), "zero byte at byte " + std::to_string(body.find('\0')));
      EXPECT_TRUE(parsed.pairs.empty());
    }
  }
}

TEST_F(MultipartTest, Failures) {
  const Parsed truncated = Parse(Part("name=\"f\"; filename=\"x\"", "abc"));
  EXPECT_EQ(ErrorOf(truncated), "malformed multipart body: no closing delimiter");
  EXPECT_TRUE(truncated.pairs.empty());

  const Parsed zero = Parse(std::string("--AaB03x\r\nContent-Disposition: \0x\r\n", 36));
  EXPECT_EQ(ErrorOf(zero), "zero byte at byte 31");

  check_ = [](std::uint64_t, std::string_view) { return E_ACCESSDENIED; };
  const Parsed refused = Parse(Part("name=\"f\"; filename=\"x.exe\"", "MZ") + std::string(kClose));
  EXPECT_EQ(refused.result, E_ACCESSDENIED);
  EXPECT_TRUE(refused.pairs.empty());
  EXPECT_TRUE(refused.uploads.GetDirectories().empty()) << "nothing stored";

  check_ = [](std::uint64_t size, std::string_view) { return size > 2 ? E_FAIL : S_OK; };
  const Parsed too_large = Parse(Part("name=\"f\"; filename=\"big\"", "abc") + std::string(kClose));
  EXPECT_EQ(too_large.result, E_FAIL);
  EXPECT_TRUE(too_large.pairs.empty()) << "refused once its size is known";
}

TEST_F(MultipartTest, UploadsGoWithTheirStore) {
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
  const std::filesystem::path made = Dir() / mode;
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
    EXPECT_EQ(result, S_OK);
    if (mode == "curl") {
      ASSERT_EQ(form.Get("title", value), S_OK);
      EXPECT_EQ(value.View(), "Quarterly report");
      ASSERT_EQ(form.Get("upload", value), S_OK);
      EXPECT_EQ(std::filesystem::path(std::string(value.View())).filename().string(), "report.bin");
    } else {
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

TEST_F(MadeBodyTest, CurlUploadArrivesByteForByteAndIsGoneAfterTheRequest) { PostMadeBody("curl"); }

TEST_F(MadeBodyTest, HandWrittenUploadArrivesByteForByteAndIsGoneAfterTheRequest) {
  PostMadeBody("raw");
}

// Files under names with blanks, "../", a Windows path and letters beyond
// ASCII, in a body written by hand and one curl -F made: each lands directly
// in an upload folder, where the controls' reader accepts it, with the
// bytes whose SHA-256 python3's hashlib gave for the file sent.
class AwkwardNameTest : public MadeBodyTest {
 protected:
  void PostNames(const std::string& mode) {
    const std::filesystem::path made = Dir() / mode;
    std::filesystem::create_directories(made);
    ASSERT_TRUE(RunBodyMaker(mode, made.string()));
    std::ifstream digests(made / "sha256");
    std::vector<std::pair<std::string, std::string>> sent;
    for (std::string field, digest; digests >> field >> digest;) sent.emplace_back(field, digest);
    ASSERT_EQ(sent.size(), 4u);
    const auto host = MakeHost({}, ReadFile((made / "body").string()),
                               {{"Content-Type", ReadFile((made / "content-type").string())}});
    RequestValueList form;
    ASSERT_EQ(form.LoadForm(host.Get(), nullptr, JuxLib::CJuxValue(), {}), S_OK);
    for (const auto& [field, digest] : sent) {
      SCOPED_TRACE(field);
      WytGuiBase::AnsiStr value;
      ASSERT_EQ(form.Get(field.c_str(), value), S_OK);
      const std::string stored(value.View());
      EXPECT_TRUE(IsStoredUpload(stored)) << stored;
      EXPECT_EQ(std::filesystem::path(stored).parent_path().parent_path(),
                std::filesystem::path(GetUploadRoot().GetPath()));
      EXPECT_EQ(WytOssSec::CreateDigest(ReadFile(stored), WytOssSec::kDigestSha256,
                                        WytOssSec::kSecEncodingBase64Url),
                digest);
    }
  }
};

TEST_F(AwkwardNameTest, HandWrittenNamesStayInTheUploadFolders) { PostNames("names"); }

TEST_F(AwkwardNameTest, CurlNamesStayInTheUploadFolders) { PostNames("curlnames"); }

}  // namespace
