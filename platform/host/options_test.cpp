#include "host/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<HostOptions> Parse(std::vector<const char*> args, std::string* error) {
  return ParseHostOptions(args, error);
}

TEST(HostOptionsTest, DefaultsAndValues) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->listen, "127.0.0.1");
  EXPECT_EQ(options->port, 8080);

  options = Parse({"--listen", "::1", "--port", "0", "--threads", "3", "--max-body", "1024"},
                  &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->listen, "::1");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->threads, 3u);
  EXPECT_EQ(options->max_body, 1024u);
}

TEST(HostOptionsTest, RefusesBadArguments) {
  const std::vector<std::vector<const char*>> cases = {
      {"--port"},           {"--port", "65536"},  {"--port", "-1"},      {"--port", "80x"},
      {"--threads", "0"},   {"--threads", "257"}, {"--max-body", ""},    {"--listen", ""},
      {"--verbose", "yes"}, {"8080"}};
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
