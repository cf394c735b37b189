// The demo over real HTTP: ovthost as "make demo" runs it (demo.conf: the
// demo model, every request of this machine signed in as anna), on a free
// port, with the kernel's event log, the trace and the state key in files of
// the test. A test may start it with further arguments and settings of its
// own (another sign-in, another model, a state service).
#pragma once

#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "juxlib/modelcopy.h"
#include "state/pagestatetag.h"
#include "statesvc/testing/strictjson.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state parts "s1" to "s5" of `parts` (the page or the answer that
// gave them last) as form fields, each led by "&".
inline std::string StatePartsForm(const nlohmann::json& parts) {
  std::string form;
  for (int part = 1; part <= 5; ++part) {
    const std::string key = "p$state" + std::to_string(part);
    const std::string text = parts.contains(key) ? parts[key].get<std::string>() : "";
    form += "&s" + std::to_string(part) + "=" + WytGuiBase::EscapeURL(text);
  }
  return form;
}

class DemoHostTest : public ::testing::Test {
 protected:
  // An environment variable of ovthost and its value.
  using Setting = std::pair<std::string, std::string>;

  void SetUp() override { StartHost({}); }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Writes `model` into the test's folder as `name`, with every file its
  // objects name (the demo's, or those the test wrote there) beside it; the
  // copy's path.
  std::string WriteModelCopy(const nlohmann::json& model, const std::string& name) {
    const std::filesystem::path copy = folder_ / name;
    std::string error;
    EXPECT_EQ(JuxLib::WriteModelCopy(model.dump(), OVT_SOURCE_DIR "/model", copy,
                                     JuxLib::NamedFiles::kCopied, error),
              S_OK)
        << error;
    return copy.string();
  }

  // Starts ovthost with demo.conf, a free port, the server folder
  // folder_/server and `args` (which win over these), its environment
  // holding `settings` besides the test's files.
  void StartHost(const std::vector<std::string>& args, const std::vector<Setting>& settings = {}) {
    const std::optional<std::string> base = Launch(host_, args, settings);
    ASSERT_TRUE(base) << "ovthost did not start";
    url_ = *base + "/ovt";
  }

  // The same into `process`, a host of its own beside host_ (another node
  // on the test's files); its base address, nothing when it did not start.
  std::optional<std::string> Launch(std::optional<HostProcess>& process,
                                    const std::vector<std::string>& args,
                                    const std::vector<Setting>& settings) {
    std::filesystem::create_directories(folder_);
    std::ofstream(state_key_) << std::string(48, 'k');
    ::chmod(state_key_.c_str(), 0600);
    std::vector<Setting> all{{"OVT_KERNEL_EVENTLOG", event_log_.string()},
                             {"OVT_TRACE", trace_.string()},
                             {kStateKeyFileSetting, state_key_.string()}};
    all.insert(all.end(), settings.begin(), settings.end());
    std::vector<std::string> environment;
    for (const auto& [name, value] : all) environment.push_back(name + "=" + value);
    // A server folder of the test's own: the default one is shared by every
    // host of the machine, whose preparations would write into this one's.
    const std::filesystem::path server = folder_ / "server";
    std::filesystem::create_directories(server);
    std::vector<std::string> line{"--config",     OVT_SOURCE_DIR "/platform/host/demo.conf",
                                  "--port",       "0",
                                  "--server-dir", server.string()};
    line.insert(line.end(), args.begin(), args.end());
    process.emplace(line, environment);
    return process->BaseUrl();
  }

  // The request with `query` and `headers`; JSON answers are kept for the
  // strict check.
  FetchReply Ask(const std::string& query, std::vector<std::string> headers = {}) {
    return Keep(Fetch(url_ + "?" + query, headers), query);
  }

  // Keeps a JSON answer for the strict check; safe from several threads.
  FetchReply Keep(const std::optional<FetchReply>& reply, const std::string& what) {
    EXPECT_TRUE(reply) << what;
    if (!reply) return {};
    if (reply->headers.find("application/json") != std::string::npos && !reply->body.empty()) {
      const std::lock_guard<std::mutex> lock(answers_lock_);
      json_answers_.push_back(reply->body);
    }
    return *reply;
  }

  // Posts `form` as the demo's client posts a view's event to the
  // application `application` ("xhr=1"), with the state parts "s1" to "s5"
  // of `parts` (the page or the answer that gave them last); the answer's
  // JSON (discarded when it is none), `what` naming it in failures.
  nlohmann::json PostWithParts(const std::string& application, const std::string& form,
                               const nlohmann::json& parts, const std::string& what) {
    const FetchReply reply =
        Keep(Post(url_ + "?xhr=1&ax=" + application, form + StatePartsForm(parts),
                  std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded"}),
             what);
    EXPECT_EQ(reply.status, 200) << what << ": " << reply.body;
    const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    EXPECT_TRUE(answer.is_object()) << what << ": " << reply.body;
    return answer;
  }

  // Posts the client event `command` of the list or tree `list` of
  // `application` ("p1" 5001, the list's place in "p2", the event in "p3"),
  // then `extra`, with the state parts of `parts`; the answer.
  nlohmann::json PostListEvent(const std::string& application, const std::string& list,
                               const std::string& command, const nlohmann::json& parts,
                               const std::string& extra = "") {
    return PostWithParts(application,
                         "p1=5001&p2=" + WytGuiBase::EscapeURL(list) +
                             "&p3=" + WytGuiBase::EscapeURL(command) + extra,
                         parts, command);
  }

  // The kernel event log's entries of event `id`, in order.
  std::vector<nlohmann::json> Events(int id) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(event_log_);
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (!record.is_discarded() && record.value("id", 0) == id) found.push_back(record);
    }
    return found;
  }

  // The preparation passes the host's trace shows so far: each writes the
  // default dispatcher's combined script once.
  int PreparedPasses() const {
    std::ifstream in(trace_);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.find("/y/ovtscript.js: Compressing") != std::string::npos) ++count;
    }
    return count;
  }

  // Whether `condition` holds within `bound`, asked again and again.
  template <class Condition>
  static bool Within(std::chrono::seconds bound, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
      if (condition()) return true;
    }
    return condition();
  }

  // The strict check's complaint about every JSON answer kept so far.
  std::string JsonComplaint() const { return StrictJsonComplaint(json_answers_, folder_); }

  std::filesystem::path folder_ =
      std::filesystem::path(::testing::TempDir()) / ("demo-e2e-" + std::to_string(::getpid()));
  std::filesystem::path event_log_ = folder_ / "events.log";
  std::filesystem::path trace_ = folder_ / "trace.log";
  std::filesystem::path state_key_ = folder_ / "state.key";
  std::optional<HostProcess> host_;
  std::string url_;

 private:
  std::mutex answers_lock_;
  std::vector<std::string> json_answers_;
};
