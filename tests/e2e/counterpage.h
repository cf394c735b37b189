// The demo application "counter" as a client sees it: request 1 asks for it
// with "xhr=1", each answer's page data carries the state parts "state1" to
// "state5", and a post-back sends them back as "s1" to "s5" with the branch
// in "p1".
#pragma once

#include "demohost.h"
#include "generation/testing/recordingregistry.h"
#include "wytgui/escape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline constexpr const char* kCounter = "JUX.1.2000.1.138";
// Post-backs until the counter ends: its view shows the counts 0 to 3, the
// post-back on 3 ends it.
inline constexpr int kCounterRounds = 4;
inline constexpr const char* kAnna = "JUX.1.2000.1.200";
inline constexpr const char* kFormBody = "Content-Type: application/x-www-form-urlencoded";
// The kernel error of a transaction backup without changes.
inline constexpr const char* kNoChanges = "JUXSYSTEM@1.1:ErrRestoreNoChanges";

// "state1" to "state5" of a page, empty where the page leaves one out.
using StateParts = std::array<std::string, 5>;

// The state parts of a JSON page-data answer; nothing when the answer is
// no such page or carries none.
inline std::optional<StateParts> StatePartsOf(const FetchReply& reply) {
  // Header names in any case: a proxy may write them in lower case.
  std::string headers = reply.headers;
  std::transform(headers.begin(), headers.end(), headers.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (headers.find("content-type: application/json") == std::string::npos) return std::nullopt;
  const nlohmann::json page = nlohmann::json::parse(reply.body, nullptr, false);
  if (!page.is_object()) return std::nullopt;
  StateParts parts;
  bool any = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto found = page.find("p$state" + std::to_string(i + 1));
    if (found == page.end() || !found->is_string()) continue;
    parts[i] = found->get<std::string>();
    any = true;
  }
  if (!any) return std::nullopt;
  return parts;
}

// The form of a post-back: "s1" to "s5" and the branch "p1".
inline std::string PostBackForm(const StateParts& parts, int branch = 0) {
  std::string form;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    form += "s" + std::to_string(i + 1) + "=" + WytGuiBase::EscapeURL(parts[i]) + "&";
  }
  return form + "p1=" + std::to_string(branch);
}

// Times a busy host is asked again before its answer stands.
inline constexpr int kBusyRetries = 10;

inline bool IsBusy(const FetchReply& reply) {
  return reply.status == 503 && reply.headers.find("Retry-After:") != std::string::npos;
}

// The seconds of a reply's "Retry-After" (1 when they cannot be read).
inline int RetryAfterSeconds(const FetchReply& reply) {
  const std::size_t at = reply.headers.find("Retry-After:");
  const int seconds = at == std::string::npos ? 0 : std::atoi(reply.headers.c_str() + at + 12);
  return seconds > 0 ? seconds : 1;
}

// True when `reply` is the fatal-error page of a failed state restore.
// The operations of a page the recording controls wrote, in order.
inline std::vector<std::string> RecordedOperations(const FetchReply& reply) {
  std::vector<std::string> operations;
  const nlohmann::json page = nlohmann::json::parse(reply.body, nullptr, false);
  if (!page.is_object() || !page.contains("rec$call")) return operations;
  for (const nlohmann::json& call : page["rec$call"]) {
    operations.push_back(call.value("rec$op", ""));
  }
  return operations;
}

// A failed request of a shown page answers only the error values, in one
// control container of the page control: the failure's text as the
// document's error, no byte of the page it failed on.
inline bool IsErrorAnswer(const FetchReply& reply) {
  return reply.status == 200 &&
         RecordedOperations(reply) == std::vector<std::string>{"ControlContainerEnter",
                                                               "WriteDocError",
                                                               "ControlContainerLeave"};
}

// The event log names the refusal (see ExpectRefused); the page only learns
// that its request failed.
inline bool IsFailedRestore(const FetchReply& reply) { return IsErrorAnswer(reply); }

// The text a tagged part (see state/pagestatetag.h) carries for anna under
// the key `key`; nothing when its tag does not hold.
inline std::optional<std::string> OpenedPart(const std::string& key, StatePart part,
                                             const std::string& tagged) {
  TaggedState state;
  const StateCheck check{kAnna, part, "", StateClockNow()};
  if (PageStateTagger(key).Verify(check, tagged, state) != TagVerdict::kValid) return std::nullopt;
  return std::string(state.text);
}

class CounterHostTest : public DemoHostTest {
 protected:
  void SetUp() override { StartHost({}); }

  // ovthost as DemoHostTest starts it, serving the recording controls in
  // writing mode from a test registry: until the controls library has its
  // page control, they write the view steps' pages ("p$state1", ...).
  // `settings` win over these.
  void StartHost(const std::vector<std::string>& args, std::vector<Setting> settings = {}) {
    DemoHostTest::StartHost(args, WithRecordingControls(std::move(settings)));
  }

  // `settings` behind those that serve the recording controls.
  std::vector<Setting> WithRecordingControls(std::vector<Setting> settings) {
    std::filesystem::create_directories(folder_);
    const std::string registry = (folder_ / "registry.json").string();
    std::filesystem::remove(registry);
    WriteRecordingRegistry(registry);
    settings.insert(settings.begin(),
                    {{"OVT_REGISTRY", registry}, {kRecordingKnobsVariable, "write"}});
    return settings;
  }

  // The answer of `exchange`, asked again as a browser would while the host
  // answers that it is busy (a flood of first sign-ins fills its password
  // checks): 503 with "Retry-After".
  template <class Call>
  static std::optional<FetchReply> Patiently(const Call& exchange) {
    std::optional<FetchReply> reply = exchange();
    for (int again = 0; again < kBusyRetries && reply && IsBusy(*reply); ++again) {
      std::this_thread::sleep_for(std::chrono::seconds(RetryAfterSeconds(*reply)));
      reply = exchange();
    }
    return reply;
  }
  // Request 1 of a run of the counter, with `headers`.
  FetchReply Start(const std::vector<std::string>& headers = {}) {
    const std::string query = std::string("xhr=1&ax=") + kCounter;
    return Keep(Patiently([&] { return Fetch(url_ + "?" + query, headers); }), query);
  }
  // The post-back of `parts` to the counter's address, with `headers`.
  FetchReply PostBack(const StateParts& parts, std::vector<std::string> headers = {}) {
    headers.push_back(kFormBody);
    const std::string query = std::string("xhr=1&ax=") + kCounter;
    return Keep(Patiently([&] { return Post(url_ + "?" + query, PostBackForm(parts), headers); }),
                "post-back");
  }

  // Runs the counter from request 1 to its end with the `headers` of one
  // user: the number of post-backs it took, or -1 at the first answer that
  // is neither the view with new parts nor the end.
  int RunToTheEnd(const std::vector<std::string>& headers = {}) {
    return RunFrom(StatePartsOf(Start(headers)), headers);
  }
  // The same from the page whose state is `parts`.
  int RunFrom(std::optional<StateParts> parts, const std::vector<std::string>& headers = {}) {
    for (int round = 1; parts && round <= kCounterRounds + 1; ++round) {
      const FetchReply reply = PostBack(*parts, headers);
      if (reply.status != 200) return -1;
      const std::optional<StateParts> next = StatePartsOf(reply);
      if (!next) return IsFailedRestore(reply) ? -1 : round;
      if (*next == *parts) return -1;
      parts = next;
    }
    return -1;
  }

  // Asserts that posting `parts` back with `headers` is a failed restore
  // that the event log reports as the tag's refusal.
  void ExpectRefused(const StateParts& parts, const std::string& what,
                     const std::vector<std::string>& headers = {}) {
    const std::size_t before = RestoreEvents().size();
    const FetchReply reply = PostBack(parts, headers);
    EXPECT_TRUE(IsFailedRestore(reply)) << what << ": " << reply.headers << reply.body;
    EXPECT_FALSE(StatePartsOf(reply)) << what;
    const std::vector<nlohmann::json> reports = RestoreEvents();
    ASSERT_EQ(reports.size(), before + 1) << what;
    const std::string report = reports.back().dump();
    EXPECT_NE(report.find("is refused: "), std::string::npos) << what << ": " << report;
  }

  // The failed-restore reports (events 116, 117 and 118) written so far;
  // not the note that a post-back's transaction held no changes, which is
  // no failure.
  std::vector<nlohmann::json> RestoreEvents() const {
    std::vector<nlohmann::json> all;
    for (const int id : {116, 117, 118}) {
      for (nlohmann::json& event : Events(id)) {
        if (event["details"].value("errormessage", "") == kNoChanges) continue;
        all.push_back(std::move(event));
      }
    }
    return all;
  }
};
