// Starts the real ovthost and speaks HTTP to it.
#include "host/testing/childprocess.h"
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(OvthostTest, AnswersHealthAndLimitsBodiesThenStops) {
  HostProcess host({"--port", "0", "--threads", "2", "--max-body", "1024"});
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not report its address (OVT_BUILD_DIR set?)";

  std::optional<FetchReply> reply = Fetch(*base + "/health");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "ok");
  EXPECT_NE(reply->headers.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);

  // Anything else goes to the kernel, which wants to know who asks.
  reply = Fetch(*base + "/elsewhere?x=1");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 401);

  // Within the limit the request is handled (a POST is no health check).
  reply = Post(*base + "/health", std::string(1024, 's'));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 401);

  for (bool chunked : {false, true}) {
    reply = Post(*base + "/health", std::string(1025, 'l'), chunked);
    ASSERT_TRUE(reply) << "chunked " << chunked;
    EXPECT_EQ(reply->status, 413) << "chunked " << chunked;
  }

  EXPECT_EQ(host.StopWith(SIGTERM), 0);
}

TEST(OvthostTest, BootsWithAStateService) {
  HostProcess host({"--port", "0", "--threads", "2", "--state-service", "http://127.0.0.1:9"});
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base) << "the state service is configured at boot, never called there";
  ASSERT_TRUE(Fetch(*base + "/health"));
  EXPECT_EQ(host.StopWith(SIGTERM), 0);
}

// A folder the host cannot work in stops its start with a line that names
// the folder, the setting it came from and the reason.
TEST(OvthostTest, AnUnusableFolderIsNamedWithItsSettingAndReason) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "ovthost-folders-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string root = pattern;
  const std::string file = root + "/f";
  std::ofstream(file) << "not a folder";
  // A working folder others may read, beside a server folder of its own:
  // the kernel keeps the model's contents there.
  const std::string open = root + "/open";
  const std::string served = root + "/served";
  std::filesystem::create_directory(open);
  std::filesystem::create_directory(served);
  ::chmod(open.c_str(), 0755);
  const struct {
    std::string temp_dir;  // OVT_TEMP_DIR; empty: unset
    std::vector<std::string> args;
    std::string line;
  } cases[] = {
      {file, {}, "ovthost: OVT_TEMP_DIR " + file + " is a file, not a folder"},
      {file + "/sub",
       {},
       "ovthost: OVT_TEMP_DIR " + file + "/sub cannot be made: " + file +
           " is a file, not a folder"},
      {"", {"--server-dir", file}, "ovthost: server-dir " + file + " is a file, not a folder"},
      {"",
       {"--server-dir", root + "/none"},
       "ovthost: server-dir " + root + "/none does not exist"},
      {open,
       {"--server-dir", served},
       "ovthost: OVT_TEMP_DIR " + open + " is open to other users (mode 0755)"},
  };
  for (const auto& c : cases) {
    if (c.temp_dir.empty()) {
      unsetenv("OVT_TEMP_DIR");
    } else {
      setenv("OVT_TEMP_DIR", c.temp_dir.c_str(), 1);
    }
    std::string command = "exec " + BuildProgram("ovthost") + " --port 0";
    for (const std::string& arg : c.args) command += " '" + arg + "'";
    ChildProcess host("/bin/sh", {"-c", command + " 2>&1"});
    EXPECT_EQ(host.NextLine(), c.line);
    EXPECT_EQ(host.Stop(0), 1) << c.line;  // no signal: it ends by itself
  }
  unsetenv("OVT_TEMP_DIR");
  std::filesystem::remove_all(root);
}

// A prepare user who cannot sign in is told before the host says it is up,
// and the host serves all the same: health, and the icons of its graphics
// folder.
TEST(OvthostTest, ServesAfterAFailedPreparationSignIn) {
  ChildProcess host("/bin/sh", {"-c", "exec " + BuildProgram("ovthost") +
                                          " --port 0 --prepare-user nobody 2>&1"});
  const std::optional<std::string> told = host.NextLine();
  ASSERT_TRUE(told);
  EXPECT_EQ(told->rfind("ovthost: cannot sign in as 'nobody'", 0), 0u) << *told;
  const std::optional<std::string> ready = host.NextLine();
  ASSERT_TRUE(ready);
  const std::string::size_type url = ready->find("http://");
  ASSERT_NE(url, std::string::npos) << *ready;
  const std::string base = ready->substr(url);
  std::optional<FetchReply> reply = Fetch(base + "/health");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  reply = Fetch(base + "/graphics/quorvane.ico");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_NE(reply->headers.find("Content-Type: image/x-icon\r\n"), std::string::npos);
  EXPECT_EQ(host.Stop(SIGTERM), 0);
}

TEST(OvthostTest, StopsOnInterrupt) {
  HostProcess host({"--port", "0", "--threads", "2", "--max-body", "1024"});
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  ASSERT_TRUE(Fetch(*base + "/health"));
  EXPECT_EQ(host.StopWith(SIGINT), 0);
}

}  // namespace
