// Starts the real ovthost and speaks HTTP to it.
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <string>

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

TEST(OvthostTest, StopsOnInterrupt) {
  HostProcess host({"--port", "0", "--threads", "2", "--max-body", "1024"});
  const std::optional<std::string> base = host.BaseUrl();
  ASSERT_TRUE(base);
  ASSERT_TRUE(Fetch(*base + "/health"));
  EXPECT_EQ(host.StopWith(SIGINT), 0);
}

}  // namespace
