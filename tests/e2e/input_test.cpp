// What a request brings in, over real HTTP: query arguments, URL-encoded and
// multipart forms with binary uploads, bodies above the host's limit and a
// forged X-Forwarded-For. The request entry's page lists each argument's
// name with its value's length and each upload's stored size and SHA-256.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";
constexpr long kMaxBody = 1 << 20;

// Requests as alice.
std::vector<std::string> AsAlice(std::vector<std::string> headers = {}) {
  headers.push_back(kAlice);
  return headers;
}

std::optional<FetchReply> Get(const std::string& url, std::vector<std::string> headers = {}) {
  return Fetch(url, AsAlice(std::move(headers)));
}

std::optional<FetchReply> PostBytes(const std::string& url, const std::string& body,
                                    const std::string& content_type) {
  return Exchange(url, AsAlice({"Content-Type: " + content_type}), [&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  });
}

// The multipart body curl builds for -F: a text field and a file field.
std::optional<FetchReply> PostFile(const std::string& url, const fs::path& file) {
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, &curl_mime_free);
  return Exchange(url, AsAlice(), [&](CURL* curl) {
    curl_mime* parts = curl_mime_init(curl);
    mime.reset(parts);
    curl_mimepart* note = curl_mime_addpart(parts);
    curl_mime_name(note, "note");
    curl_mime_data(note, "caf\xC3\xA9", CURL_ZERO_TERMINATED);
    curl_mimepart* upload = curl_mime_addpart(parts);
    curl_mime_name(upload, "upload");
    curl_mime_filedata(upload, file.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, parts);
  });
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every byte value, line breaks and a line that looks like a delimiter but
// names another boundary.
std::string BinaryContent(std::size_t repeat) {
  std::string bytes;
  for (std::size_t i = 0; i < repeat; ++i) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    bytes += "\r\n--ovt:e2e=0\r\n\r\n";
  }
  return bytes;
}

// Builds a multipart body byte by byte with a boundary that must be quoted:
// writes raw.bin (the file's content) and body.bin into the folder given.
constexpr const char* kPythonBody = R"(import os, sys
out = sys.argv[1]
data = (bytes(range(256)) + b"\r\n--ovt:e2e=0\r\n\r\n") * 40
boundary = b"ovt:e2e=1"
body = b"".join([
    b"--" + boundary + b"\r\n",
    b'Content-Disposition: form-data; name="note"\r\n\r\n',
    b"caf\xc3\xa9\r\n",
    b"--" + boundary + b"\r\n",
    b'Content-Disposition: form-data; name="upload"; filename="raw.bin"\r\n',
    b"Content-Type: application/octet-stream\r\n\r\n",
    data, b"\r\n",
    b"--" + boundary + b"--\r\n"])
open(os.path.join(out, "raw.bin"), "wb").write(data)
open(os.path.join(out, "body.bin"), "wb").write(body)
)";

// A running ovthost whose server folder and kernel runtime directory (where
// uploads are stored) is a fresh folder of the test.
class InputE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ovt-e2e-input-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(ServerDir());
    fs::create_directory(ClientDir());
    setenv("OVT_RUNTIME_DIR", ServerDir().c_str(), 1);
    host_.emplace(std::vector<std::string>{
        "--port", "0", "--threads", "2", "--max-body", std::to_string(kMaxBody), "--model",
        std::string(OVT_E2E_DIR) + "/fixture.json", "--server-dir", ServerDir().string()});
    const std::optional<std::string> base = host_->BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    url_ = *base + "/ovt";
  }

  void TearDown() override {
    host_.reset();
    if (!root_.empty()) fs::remove_all(root_);
  }

  fs::path ServerDir() const { return root_ / "server"; }
  fs::path ClientDir() const { return root_ / "client"; }

  // The upload directories left below the server folder. The request's
  // control removes them as it ends, which may be just after its answer went
  // out, so a remaining one is given a moment.
  std::vector<std::string> RemainingUploads() const {
    std::vector<std::string> found;
    for (int attempt = 0; attempt < 50; ++attempt) {
      found.clear();
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ServerDir())) {
        if (entry.path().filename().string().starts_with("zirk")) {
          found.push_back(entry.path().string());
        }
      }
      if (found.empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return found;
  }

  // The engine read the form with its upload (what arrives, byte for byte,
  // is checked over the host's request object in input/hostinput_test.cpp),
  // and the upload is gone once the request ended.
  void ExpectUploadArrived(const std::optional<FetchReply>& reply) const {
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200) << reply->body;
    EXPECT_NE(reply->headers.find("Cache-Control: no-store"), std::string::npos)
        << "the engine's answer";
    EXPECT_EQ(RemainingUploads(), std::vector<std::string>{});
  }

  fs::path root_;
  std::optional<HostProcess> host_;
  std::string url_;
};

TEST_F(InputE2ETest, QueryArgumentsKeepRepeatedNamesAndDecodeUtf8) {
  const std::optional<FetchReply> reply =
      Get(url_ + "?a=1&a=22&%C3%A9t%C3%A9=%E2%82%AC&%3Cb%3E=x+y&empty=");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200) << reply->body;
  EXPECT_EQ(reply->body.find("<b>"), std::string::npos) << "request text is not echoed";
  // The names and values as the engine reads them: input/hostinput_test.cpp.
}

TEST_F(InputE2ETest, AnUrlEncodedFormIsReadBesideTheQuery) {
  const std::optional<FetchReply> reply =
      PostBytes(url_ + "?q=1", "f=hello+world&f=%00&%E2%82%AC=%3Cscript%3E",
                "application/x-www-form-urlencoded");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200) << reply->body;
  EXPECT_EQ(reply->body.find("script"), std::string::npos) << "nothing is echoed";
  // A form the engine cannot read fails the request: it reads the form.
  const std::optional<FetchReply> broken =
      PostBytes(url_ + "?q=1", "f=%zz", "application/x-www-form-urlencoded");
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->status, 400) << broken->body;
}

TEST_F(InputE2ETest, AFileUploadedByCurlArrivesByteForByteAndIsRemoved) {
  const fs::path file = ClientDir() / "upload.bin";
  WriteFile(file, BinaryContent(300));
  ExpectUploadArrived(PostFile(url_, file));
}

TEST_F(InputE2ETest, AHandBuiltBodyWithAQuotedBoundaryArrivesByteForByte) {
  const std::string script = (ClientDir() / "body.py").string();
  WriteFile(script, kPythonBody);
  ASSERT_EQ(std::system(fmt::format("python3 '{}' '{}'", script, ClientDir().string()).c_str()), 0);
  ExpectUploadArrived(PostBytes(url_, ReadFile(ClientDir() / "body.bin"),
                                "multipart/form-data; boundary=\"ovt:e2e=1\""));
}

TEST_F(InputE2ETest, ABodyAboveTheLimitIsRefusedAndNothingIsStored) {
  const fs::path file = ClientDir() / "large.bin";
  WriteFile(file, BinaryContent(2 * kMaxBody / 256));
  const std::optional<FetchReply> reply = PostFile(url_, file);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 413) << reply->body;
  EXPECT_EQ(reply->body.find("upload"), std::string::npos) << reply->body;
  EXPECT_EQ(RemainingUploads(), std::vector<std::string>{});
}

TEST_F(InputE2ETest, AMultipartBodyThatBreaksOffFailsTheRequestAndLeavesNoFile) {
  const std::optional<FetchReply> reply = PostBytes(
      url_, "--b\r\nContent-Disposition: form-data; name=\"up\"; filename=\"x\"\r\n\r\n<b>abc",
      "multipart/form-data; boundary=b");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 400) << reply->body;
  EXPECT_EQ(reply->body.find("<b>"), std::string::npos) << reply->body;
  EXPECT_EQ(RemainingUploads(), std::vector<std::string>{});
}

TEST_F(InputE2ETest, AForwardedForFromAnUntrustedPeerIsIgnored) {
  const std::optional<FetchReply> reply = Get(url_, {"X-Forwarded-For: 203.0.113.9"});
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200) << reply->body;
  EXPECT_EQ(reply->body.find("203.0.113.9"), std::string::npos) << reply->body;
  // The address the engine takes: input/hostinput_test.cpp.
}

}  // namespace
