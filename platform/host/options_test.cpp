/*
 * Checks ParseHostOptions over its sources, their precedence, the limits of the values and the
 * error messages, and IsLoopbackAddress on sample texts. Parse passes an argument list,
 * WriteConfig supplies a configuration file and SetVariable changes the environment. A variable
 * stays set until the test ends, so within a test the later Parse calls see it too, and several
 * tests build on that to show one source beating another.
 */
#include "host/options.h"

#include "host/loopback.h"
#include "wytgui/env.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::optional<HostOptions> Parse(std::vector<const char*> args, std::string* error) {
  return ParseHostOptions(args, error);
}

// A configuration file in the test's temporary folder.
std::string WriteConfig(const std::string& text) {
  // The process id keeps tests that run in parallel processes from sharing a file. Within one
  // process each call overwrites the file of the call before.
  const std::string path =
      testing::TempDir() + "ovthost_options_test-" + std::to_string(::getpid()) + ".conf";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a test reads it.
  std::ofstream(path) << text;
  return path;
}

// Sets (or, for null, clears) an environment variable for the rest of the
// test, which runs in a process of its own.
void SetVariable(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
  // Makes WytGuiBase::GetEnv, through which the options read their variables, answer with the
  // changed environment.
  WytGuiBase::ResetEnvForTesting();
}

TEST(HostOptionsTest, DefaultsAndValues) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->listen, "127.0.0.1");
  EXPECT_EQ(options->port, 8080);
  EXPECT_EQ(options->model_dir, OVT_MODEL_DIR);
  // No model was given, so the path is made from the model folder.
  EXPECT_EQ(options->model, std::string(OVT_MODEL_DIR) + "/demo.json");
  EXPECT_EQ(options->auth, HostAuth::kBasic);

  // Port 0 is the lowest value allowed and must not be taken for a missing one.
  options =
      Parse({"--listen", "::1", "--port", "0", "--threads", "3", "--max-body", "1024"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->listen, "::1");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->threads, 3u);
  EXPECT_EQ(options->max_body, 1024u);
}

TEST(HostOptionsTest, BoundsAndHosts) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->allowed_hosts, std::vector<std::string>{});
  EXPECT_EQ(options->max_connections, 1000u);
  EXPECT_EQ(options->max_connections_per_address, 64u);
  EXPECT_EQ(options->head_timeout, 10u);
  EXPECT_EQ(options->body_budget, std::size_t{256} << 20);
  EXPECT_EQ(options->body_file_threshold, std::size_t{1} << 20);
  EXPECT_EQ(options->auth_failure_delay, 1000u);

  // The blank after the comma is not part of the second name, as the expected list shows.
  SetVariable("OVT_ALLOWED_HOSTS", "app.example.test, [::1]");
  // Several values sit on their limit: a body-budget equal to max-body is the smallest accepted,
  // and 0 is valid for the file threshold and the failure delay.
  options = Parse({"--max-connections", "50", "--max-connections-per-address", "5",
                   "--head-timeout", "2", "--max-body", "100", "--body-budget", "100",
                   "--body-file-threshold", "0", "--auth-failure-delay", "0"},
                  &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->allowed_hosts, (std::vector<std::string>{"app.example.test", "[::1]"}));
  EXPECT_EQ(options->max_connections, 50u);
  EXPECT_EQ(options->max_connections_per_address, 5u);
  EXPECT_EQ(options->head_timeout, 2u);
  EXPECT_EQ(options->body_budget, 100u);
  EXPECT_EQ(options->body_file_threshold, 0u);
  EXPECT_EQ(options->auth_failure_delay, 0u);
}

TEST(HostOptionsTest, TheCommandLineBeatsTheEnvironmentWhichBeatsTheFile) {
  // The lines also cover the file syntax: a comment, blanks around key and value, "=" without
  // blanks, and an empty line.
  const std::string config = WriteConfig(
      "# the demo\n"
      "  model = /from/file.json \n"
      "auth=loopback-user\n"
      "user = anna\n"
      "\n"
      "server-dir = /srv/ovt\n");
  SetVariable("OVT_MODEL", "/from/env.json");
  SetVariable("OVT_USER", "bob");
  std::string error;
  // The user comes from all three sources and the argument wins; the model from file and variable,
  // and the variable wins; the server folder from the file alone, so it stays.
  std::optional<HostOptions> options = Parse({"--config", config.c_str(), "--user", "cli"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->model, "/from/env.json");
  EXPECT_EQ(options->auth, HostAuth::kLoopbackUser);
  EXPECT_EQ(options->user, "cli");
  EXPECT_EQ(options->server_dir, "/srv/ovt");
}

TEST(HostOptionsTest, RefusesBadArguments) {
  // Numbers lie just outside their range where it has a bound, such as 0 and 257 for 1 to 256
  // threads. The longer cases are valid except for one clash, such as a budget of 2047 below a
  // max-body of 2048.
  const std::vector<std::vector<const char*>> cases = {
      {"--port"},
      {"--port", "65536"},
      {"--port", "-1"},
      {"--port", "80x"},
      {"--threads", "0"},
      {"--threads", "257"},
      {"--max-body", ""},
      {"--listen", ""},
      {"--verbose", "yes"},
      {"8080"},
      {"--auth", "none"},
      {"--model", ""},
      {"--config", "/no/such/file"},
      {"--auth", "loopback-user"},
      {"--auth", "loopback-user", "--user", "anna", "--listen", "0.0.0.0"},
      {"--allowed-hosts", "a.test:80"},
      {"--max-connections", "0"},
      {"--max-connections-per-address", "0"},
      {"--head-timeout", "0"},
      {"--head-timeout", "3601"},
      {"--auth-failure-delay", "60001"},
      {"--max-body", "2048", "--body-budget", "2047"},
      {"--state-service", "svc.example:8000"},
      {"--state-service", "ftp://svc.example"},
      {"--state-service", "http://svc.example/"},
      {"--state-service", "http://svc.example/a b"},
      {"--state-service", ""}};
  for (const auto& args : cases) {
    // A fresh string for each case, so that a message left by an earlier one cannot satisfy the
    // check below.
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

TEST(HostOptionsTest, StateServiceFromVariableOrArgument) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->state_service, "") << "none by default: state stays in the page";

  SetVariable("OVT_STATE_SERVICE", "https://state.example:8443");
  options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->state_service, "https://state.example:8443");

  // The variable is set during this call as well, so the result shows that the argument beats it.
  options = Parse({"--state-service", "http://127.0.0.1:9000/base"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->state_service, "http://127.0.0.1:9000/base");
}

TEST(HostOptionsTest, GraphicsFolderOfTheFileIsTakenFromTheFilesFolder) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(std::filesystem::exists(options->graphics_dir + "/quorvane.ico"))
      << "the source tree's by default: " << options->graphics_dir;

  const std::string config = WriteConfig("graphics-dir = ../icons\n");
  options = Parse({"--config", config.c_str()}, &error);
  ASSERT_TRUE(options) << error;
  // The expected path keeps its "..": the two parts are joined but not normalized.
  EXPECT_EQ(options->graphics_dir,
            (std::filesystem::path(config).parent_path() / "../icons").string());

  SetVariable("OVT_GRAPHICS_DIR", "from-variable");
  options = Parse({"--config", config.c_str()}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->graphics_dir, "from-variable") << "as given, not from the file's folder";
  // File, variable and argument all name a folder here; the argument wins and is likewise not
  // joined to the file's folder.
  options = Parse({"--config", config.c_str(), "--graphics-dir", "given"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->graphics_dir, "given");
}

TEST(HostOptionsTest, PrepareUserFromFileVariableOrArgument) {
  std::string error;
  std::optional<HostOptions> options = Parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->prepare_user, "") << "none by default: nothing prepared at the start";

  const std::string config = WriteConfig("prepare-user = anna\n");
  options = Parse({"--config", config.c_str()}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->prepare_user, "anna");
  SetVariable("OVT_PREPARE_USER", "ben");
  options = Parse({"--config", config.c_str()}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->prepare_user, "ben");
  // The variable holds a valid name at this point, yet an empty argument is an error and does not
  // fall back to it.
  EXPECT_FALSE(Parse({"--prepare-user", ""}, &error)) << "an empty name is no user";
}

TEST(HostOptionsTest, NamesTheLineOfABadConfigurationFile) {
  // One text for each way a line can fail: a refused value, an unknown key and a missing "=".
  for (const char* text : {"port = many\n", "colour = blue\n", "listen\n"}) {
    const std::string config = WriteConfig(std::string("# ok\n") + text);
    std::string error;
    EXPECT_FALSE(Parse({"--config", config.c_str()}, &error)) << text;
    // The comment line put in front counts, so the bad line is number 2.
    EXPECT_NE(error.find(config + ":2: "), std::string::npos) << error;
  }
}

TEST(HostOptionsTest, RefusesABadEnvironmentVariable) {
  SetVariable("OVT_AUTH", "everyone");
  std::string error;
  EXPECT_FALSE(Parse({}, &error));
  // The message must name the variable, since the key "auth" alone would not tell where the value
  // came from.
  EXPECT_NE(error.find("OVT_AUTH"), std::string::npos);
}

TEST(LoopbackTest, KnowsThisMachinesAddresses) {
  for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
    EXPECT_TRUE(IsLoopbackAddress(address)) << address;
  }
  // Near misses: the first byte just past 127, the unspecified addresses, and a mapped address
  // outside the loopback range. "localhost" fails because names are not resolved.
  for (const char* address : {"128.0.0.1", "0.0.0.0", "::", "::ffff:10.0.0.1", "localhost", ""}) {
    EXPECT_FALSE(IsLoopbackAddress(address)) << address;
  }
}

}  // namespace
