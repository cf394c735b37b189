// An upload the server cannot store, over real HTTP: when the folder of the
// file cannot be made below the kernel's runtime directory (here a file
// stands where that directory should be), the fault is the server's, not the
// request's. The client gets a server error that names no path of the
// server, and the server's log keeps the reason.
#include "host/testing/fetch.h"
#include "uploadhost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0";
constexpr const char* kFaultText =
    "The server cannot answer the request: it failed inside; its log says why";

class UploadFaultE2ETest : public UploadHostTest {
 protected:
  void SetUp() override {
    std::filesystem::remove(log_);
    setenv("OVT_TELEMETRY_FILE", log_.c_str(), 1);
    // The host opens the telemetry library by name; under AddressSanitizer
    // only the library path finds it in the build.
    if (const char* build = std::getenv("OVT_BUILD_DIR")) {
      setenv("LD_LIBRARY_PATH", (std::string(build) + "/lib").c_str(), 1);
    }
    UploadHostTest::SetUp();
    unsetenv("LD_LIBRARY_PATH");
    unsetenv("OVT_TELEMETRY_FILE");
    std::ofstream(RuntimeFolder()) << "a file, not a folder";
  }

  void TearDown() override {
    UploadHostTest::TearDown();
    std::filesystem::remove(log_);
  }

  std::filesystem::path RuntimeFolder() const override { return root_ / "runtime"; }

  std::string Log() const {
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  const std::filesystem::path log_ = std::filesystem::path(::testing::TempDir()) /
                                     ("uploadfault-e2e-" + std::to_string(::getpid()) + ".jsonl");
};

TEST_F(UploadFaultE2ETest, AFolderThatCannotBeMadeIsAServerFaultWithItsReasonLogged) {
  const std::string body =
      "--b\r\nContent-Disposition: form-data; name=\"up\"; filename=\"x.bin\"\r\n\r\n"
      "bytes\r\n--b--\r\n";
  const std::optional<FetchReply> reply =
      Post(url_, body, {kAlice, "Content-Type: multipart/form-data; boundary=b"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 500) << reply->body;
  EXPECT_EQ(reply->body, kFaultText);
  EXPECT_EQ(reply->body.find(root_.string()), std::string::npos) << "no path of the server";
  const std::string log = Log();
  EXPECT_NE(log.find("cannot create unique directory \\\"" + RuntimeFolder().string() + "\\\": "),
            std::string::npos)
      << log;
  EXPECT_EQ(RemainingUploads(), std::vector<std::string>{});
}

}  // namespace
