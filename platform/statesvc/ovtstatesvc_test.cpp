// ovtstatesvc itself, started from the build folder on free loopback ports
// and spoken to over HTTP.
#include "host/testing/childprocess.h"
#include "host/testing/fetch.h"
#include "host/testing/rawhttp.h"
#include "statesvc/entrystore.h"
#include "statesvc/testing/stateserviceprocess.h"
#include "statesvc/testing/strictjson.h"
#include "statesvc/testing/tokens.h"
#include "wytsec/jws.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A status of 0 means that no reply came at all.
struct Answer {
  long status = 0;
  std::string content_type;
  std::string body;
};

// The value of `name` in a header block; empty when it is absent.
std::string HeaderValue(const std::string& block, std::string name) {
  // Header names compare without regard to case, so both sides are lowered; the value is cut from
  // the original line and keeps its case.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::istringstream lines(block);
  for (std::string line; std::getline(lines, line);) {
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.starts_with(name + ":")) continue;
    std::string value = line.substr(name.size() + 1);
    // A value of nothing but spaces makes the search return npos, which erases it whole; the npos
    // + 1 below then wraps to 0 and is harmless on the empty string.
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of("\r ") + 1);
    return value;
  }
  return {};
}

// Gives each test its own temporary folder and key file. Tests start their services with Start and
// talk to them through Send, which also gathers the JSON answers for TearDown to check.
class StateServiceEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ovtstatesvc-XXXXXX").string();
    // mkdtemp writes the final name over the X's, hence the mutable buffer.
    folder_ = mkdtemp(pattern.data());
    key_file_ = (folder_ / "statesvc.key").string();
    std::ofstream(key_file_, std::ios::binary) << kTestKey;
    chmod(key_file_.c_str(), 0600);
  }

  // Every JSON answer of the test passes the strict check.
  void TearDown() override {
    // Has to come before the folder is removed, since the check is given that folder to work with.
    EXPECT_EQ(StrictJsonComplaint(json_answers_, folder_), "");
    fs::remove_all(folder_);
  }

  // Puts the key file ahead of the caller's options. The caller owns the process, so a test holds
  // on to the pointer for as long as it needs the service.
  std::unique_ptr<StateServiceProcess> Start(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--key-file", key_file_});
    auto process = std::make_unique<StateServiceProcess>(std::move(args));
    EXPECT_FALSE(process->Base().empty());
    return process;
  }

  // One request to `base` + `path`; `authentication` "" sends no token.
  Answer Send(const std::string& base, const std::string& method, const std::string& path,
              const std::string& body = "", std::vector<std::string> headers = {},
              const std::string& authentication = BearerFor("anna")) {
    if (!authentication.empty()) headers.push_back("Authentication: " + authentication);
    if (method == "POST") headers.push_back("Content-Type: application/octet-stream");
    const std::optional<FetchReply> reply = Exchange(base + path, headers, [&](CURL* curl) {
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
      // Only a POST carries its body: what a test passes as body with another method is not sent.
      if (method != "POST") return;
      // libcurl does not copy these bytes; `body` outlives the exchange. The explicit size below
      // keeps it from measuring the body with strlen, which would stop at a zero byte.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    });
    // Gives status 0, which fails a caller's status check without ending the test here.
    if (!reply) return {};
    Answer answer{reply->status, HeaderValue(reply->headers, "Content-Type"), reply->body};
    EXPECT_FALSE(answer.content_type.empty()) << method << " " << path;
    EXPECT_NE(answer.content_type, "text/html");
    if (answer.content_type.starts_with("application/json")) json_answers_.push_back(answer.body);
    return answer;
  }

  // The "Message" of a 400 answer; its whole body when it is none.
  static std::string Message(const Answer& answer) {
    // Parsing without exceptions yields a discarded value for text that is not JSON. That is no
    // object, so the raw body is returned and appears in the failed comparison.
    const nlohmann::json json = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.status != 400 || !json.is_object() || !json.contains("Message")) return answer.body;
    return json["Message"].get<std::string>();
  }

  void ExpectKeyNotFound(const Answer& answer) {
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, "Key not found");
  }

  fs::path folder_;
  std::string key_file_;
  std::vector<std::string> json_answers_;
};

TEST_F(StateServiceEndToEnd, AnswersOfEachRequest) {
  const auto service = Start();
  const std::string base = service->Base();
  const Answer created = Send(base, "POST", "", "value");
  EXPECT_EQ(created.status, 200);
  // A POST without a key is answered with one the service made: lower-case hex in groups of 8, 4,
  // 4, 4 and 12.
  EXPECT_TRUE(
      std::regex_match(created.body, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
  const Answer fetched = Send(base, "GET", "/" + created.body);
  EXPECT_EQ(fetched.body, "value");
  EXPECT_EQ(fetched.content_type, "application/octet-stream");

  // %3A is an escaped colon; the answer names the key in its decoded form.
  EXPECT_EQ(Send(base, "POST", "/user%3A42", "v42").body, "user:42");
  EXPECT_EQ(Message(Send(base, "POST", "/user%3A42", "other")), "key is already present");
  EXPECT_EQ(Send(base, "GET", "/user%3A42").body, "v42");
  EXPECT_EQ(Send(base, "PUT", "/user%3A42", "", {"x-valid-secs: 60"}).status, 200);
  EXPECT_EQ(Send(base, "DELETE", "/user%3A42").status, 200);
  for (const char* method : {"GET", "PUT", "DELETE"}) {
    ExpectKeyNotFound(Send(base, method, "/user%3A42"));
  }
  const Answer missing = Send(base, "GET", "/user%3A42");
  EXPECT_EQ(missing.content_type, "text/plain; charset=utf-8");
}

TEST_F(StateServiceEndToEnd, RefusesForgedNoneExpiredAndMissingTokens) {
  const auto service = Start();
  const std::string claims = EngineClaims("anna", SystemSeconds());
  // An unsigned token still has three parts, so it ends in a dot with an empty signature after it.
  const std::string none_token =
      Base64Url(R"({"alg":"none","typ":"JWT"})") + "." + Base64Url(claims) + ".";
  const std::string refused[] = {
      "Bearer " + SignedToken(claims, "a forger's key of thirty-two bytes"),
      "Bearer " + none_token,
      "Bearer " + SignedToken(EngineClaims("anna", SystemSeconds() - 400)),
      "Bearer ",
      "Authorization",  // a header value that names the wrong header
  };
  // Stored under a good token first. The GET at the end of the test then shows that no refused
  // POST, PUT or DELETE changed the entry.
  Send(service->Base(), "POST", "/k", "v");
  for (const std::string& authentication : refused) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
      const Answer answer = Send(service->Base(), method, "/k", "w", {}, authentication);
      EXPECT_EQ(answer.status, 401) << method << " " << authentication;
    }
  }
  // Missing: no header at all, or the token under the other header's name.
  EXPECT_EQ(Send(service->Base(), "GET", "/k", "", {}, "").status, 401);
  EXPECT_EQ(
      Send(service->Base(), "GET", "/k", "", {"Authorization: " + BearerFor("anna")}, "").status,
      401);
  EXPECT_EQ(Send(service->Base(), "GET", "/k").body, "v");
}

// Signed under the right key, yet not as the engine writes a token.
TEST_F(StateServiceEndToEnd, RefusesTokensTheEngineNeverWrites) {
  const auto service = Start();
  const std::int64_t now = SystemSeconds();
  // Signs with the service's own key, so a refusal must come from the header or the claims and not
  // from the signature.
  const auto signed_under = [](std::string_view header, std::string_view claims) {
    std::string token;
    EXPECT_TRUE(SUCCEEDED(WytOssSec::SignCompactHs256(header, claims, kTestKey, token)));
    return "Bearer " + token;
  };
  // In order: claims made with a negative third argument, a header without "typ", a header with an
  // extra "jku" member, and claims that name "sub" twice.
  const std::string refused[] = {
      "Bearer " + SignedToken(EngineClaims("anna", now, -60)),
      signed_under(R"({"alg":"HS256"})", EngineClaims("anna", now)),
      signed_under(R"({"alg": "HS256", "typ": "JWT", "jku": "http://evil.example/k"})",
                   EngineClaims("anna", now)),
      "Bearer " + SignedToken(fmt::format(R"({{"sub":"anna","iss":"i","iat":{},"exp":{},)"
                                          R"("sub":"bob"}})",
                                          now, now + 300)),
  };
  Send(service->Base(), "POST", "/k", "anna's");
  for (const std::string& authentication : refused) {
    EXPECT_EQ(Send(service->Base(), "GET", "/k", "", {}, authentication).status, 401)
        << authentication;
  }
  EXPECT_EQ(Send(service->Base(), "GET", "/k").body, "anna's");
}

// A broken escape names no key; its escaped spelling names its own.
TEST_F(StateServiceEndToEnd, AKeyWithABrokenEscapeIsRefused) {
  const auto service = Start();
  // Two characters that are not hex digits, one digit where two are needed, and no digit at all.
  for (const char* segment : {"/%zz", "/a%2", "/%"}) {
    EXPECT_EQ(Message(Send(service->Base(), "POST", segment, "v")),
              "the key holds a malformed percent escape")
        << segment;
    EXPECT_EQ(Send(service->Base(), "GET", segment).status, 400) << segment;
  }
  // %25 decodes to a percent sign, giving the key "%zz". It is decoded once: a second pass would
  // meet the broken escape %zz.
  EXPECT_EQ(Send(service->Base(), "POST", "/%25zz", "v").body, "%zz");
  EXPECT_EQ(Send(service->Base(), "GET", "/%25zz").body, "v");
}

TEST_F(StateServiceEndToEnd, AnotherUsersKeyIsNotFound) {
  const auto service = Start();
  Send(service->Base(), "POST", "/k", "anna's");
  // Bob gets the same 404 as for a key that does not exist, so the answer does not tell him that
  // anna has one. The last GET shows that his PUT and DELETE left her entry alone.
  for (const char* method : {"GET", "PUT", "DELETE"}) {
    ExpectKeyNotFound(Send(service->Base(), method, "/k", "", {}, BearerFor("bob")));
  }
  EXPECT_EQ(Send(service->Base(), "GET", "/k").body, "anna's");
}

TEST_F(StateServiceEndToEnd, OverLimitAndBadInputChangeNothing) {
  const auto service = Start({"--max-entry-bytes", "16"});
  const std::string base = service->Base();
  Send(base, "POST", "/k", "old");
  // One byte over the limit of 16 set above.
  const std::string large(17, 'x');
  // /k already exists, yet the answer is about the size and not "key is already present": the size
  // is judged first.
  EXPECT_EQ(Message(Send(base, "POST", "/k", large)), "request body too large");
  EXPECT_EQ(Message(Send(base, "POST", "/n", large)), "request body too large");
  EXPECT_EQ(Message(Send(base, "POST", "", std::string(1 << 20, 'x'))), "request body too large");
  // A chunked body declares no length in its head, so the limit has to hold while the body is
  // being read.
  EXPECT_EQ(Message(Send(base, "POST", "/n", large, {"Transfer-Encoding: chunked"})),
            "request body too large");
  EXPECT_EQ(Send(base, "POST", "/n", large).status, 400);
  EXPECT_EQ(Send(base, "POST", "/n", "v", {"x-valid-secs: soon"}).status, 400);
  EXPECT_EQ(Send(base, "PUT", "/k", "", {"x-valid-secs: -5"}).status, 400);
  // One byte over the longest key allowed.
  EXPECT_EQ(Message(Send(base, "POST", "/" + std::string(257, 'k'), "v")),
            "the key is longer than 256 bytes");
  // %0D decodes to a carriage return, so the check has to look at the decoded key.
  EXPECT_EQ(Message(Send(base, "POST", "/a%0Db", "v")), "the key holds a control character");
  EXPECT_EQ(Send(base, "GET", "/k").body, "old");
  ExpectKeyNotFound(Send(base, "GET", "/n"));
  // Exactly 16 bytes are accepted. Success also shows that the refused POSTs left no entry at /n,
  // as a live one would make this answer "key is already present".
  EXPECT_EQ(Send(base, "POST", "/n", std::string(16, 'y')).status, 200);
}

// A body declared past the limit is refused at once: the service reads none
// of it and closes the connection.
TEST_F(StateServiceEndToEnd, ADeclaredBodyPastTheLimitIsRefusedAtTheHead) {
  const auto service = Start({"--max-entry-bytes", "16"});
  // Once as a client that would just send its body, once as one that waits for leave to send it.
  for (const char* expect : {"", "Expect: 100-continue\r\n"}) {
    RawConnection client(PortOf(service->Base()));
    ASSERT_TRUE(client.Connected());
    // Declares 17 bytes against a limit of 16 and sends none of them. A service that waited for
    // the body would not answer within the two seconds below.
    ASSERT_TRUE(client.Send(
        fmt::format("POST /stateserver/k HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthentication: {}\r\n"
                    "Content-Type: application/octet-stream\r\nContent-Length: 17\r\n{}\r\n",
                    BearerFor("anna"), expect)));
    const std::optional<std::string> received = client.ReadUntilClosed(2s);
    ASSERT_TRUE(received) << "no answer before the body" << expect;
    const std::vector<RawResponse> responses = SplitResponses(*received);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].status, 400);
    EXPECT_EQ(responses[0].body, R"({"Message":"request body too large"})");
  }
  ExpectKeyNotFound(Send(service->Base(), "GET", "/k"));
}

// Five SIGKILLs, each while forty clients write: after each next start what
// was acknowledged is there, byte for byte, and the writes cut short left
// nothing behind.
TEST_F(StateServiceEndToEnd, AFolderStoreKilledDuringWritesKeepsWhatItAcknowledged) {
  constexpr int kKills = 5;
  constexpr int kWriters = 40;
  constexpr std::size_t kAcknowledgedPerRound = 40;
  const std::string store = (folder_ / "entries").string();
  // Makes 256 KiB that follow from the key alone, so values need not be kept for the comparison.
  // Each repeat of the key is shifted by one: "ab" gives "ab", "bc", "cd" and so on, so a piece
  // that is cut off or out of place shows up.
  const auto value_of = [](const std::string& key) {
    std::string value(256 << 10, '\0');
    for (std::size_t i = 0; i < value.size(); ++i) {
      value[i] = static_cast<char>(key[i % key.size()] + i / key.size());
    }
    return value;
  };
  std::vector<std::string> acknowledged;
  // Runs against a service that has just started, whose opening sweep should have removed the
  // temporary files. In the first round nothing is acknowledged yet, and only the folder is looked
  // at.
  const auto expect_whole = [&](const std::string& base) {
    for (const fs::directory_entry& file : fs::directory_iterator(store)) {
      EXPECT_FALSE(file.path().filename().string().starts_with(".tmp-")) << file.path();
    }
    for (const std::string& key : acknowledged) {
      const Answer fetched = Send(base, "GET", "/" + key);
      EXPECT_EQ(fetched.status, 200) << key;
      // Compared inside EXPECT_TRUE so that a failure does not print two values of 256 KiB.
      EXPECT_TRUE(fetched.body == value_of(key)) << key;
    }
  };
  for (int round = 0; round < kKills; ++round) {
    const auto service = Start({"--store", store});
    expect_whole(service->Base());
    std::mutex acknowledged_mutex;
    // Keys add up over the rounds, so the goal is 40 more than so far: 40 in the first round, 200
    // in the fifth.
    const std::size_t wanted = acknowledged.size() + kAcknowledgedPerRound;
    std::atomic<bool> killed = false;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        const std::vector<std::string> headers = {"Authentication: " + BearerFor("anna"),
                                                  "Content-Type: application/octet-stream"};
        for (int n = 0; !killed; ++n) {
          // Round, writer and counter together make each key new, so no POST meets an entry from
          // an earlier one.
          const std::string key = fmt::format("r{}-w{}-{}", round, w, n);
          const std::optional<FetchReply> reply =
              Post(service->Base() + "/" + key, value_of(key), headers);
          // A write without a 200 is not recorded. The kill may have come before or after it was
          // stored, so the test expects nothing of it either way.
          if (!reply || reply->status != 200) continue;
          const std::lock_guard lock(acknowledged_mutex);
          acknowledged.push_back(key);
        }
      });
    }
    // Bounds the wait: if the service stalls, the ASSERT_GE below fails instead of the test
    // hanging.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        const std::lock_guard lock(acknowledged_mutex);
        if (acknowledged.size() >= wanted) break;
      }
      std::this_thread::sleep_for(1ms);
    }
    // The kill comes before the flag is set, so the writers are still sending when it lands.
    // Setting the flag first would let them finish and leave few writes to cut short.
    service->Stop(SIGKILL);
    killed = true;
    // Once the writers are joined, `acknowledged` can be read without its mutex, here and at the
    // start of the next round.
    for (std::thread& writer : writers) writer.join();
    ASSERT_GE(acknowledged.size(), wanted) << round;
  }
  // The temporary service lives until the end of this full expression, and so through the whole
  // check.
  expect_whole(Start({"--store", store})->Base());
}

// Tests the checker itself: TearDown relies on it, and one that accepted everything would make
// that check worthless.
TEST_F(StateServiceEndToEnd, StrictCheckRefusesNanAndDuplicateMembers) {
  EXPECT_NE(StrictJsonComplaint({R"({"Message": NaN})"}, folder_), "");
  EXPECT_NE(StrictJsonComplaint({R"({"Message": "a", "Message": "b"})"}, folder_), "");
  EXPECT_EQ(StrictJsonComplaint({R"({"Message": "a"})"}, folder_), "");
}

TEST_F(StateServiceEndToEnd, FolderStoreKeepsEntriesOverARestart) {
  const std::string store = (folder_ / "entries").string();
  std::string key;
  {
    // Scoped so that the first service is gone before the second opens the same folder.
    const auto first = Start({"--store", store});
    key = Send(first->Base(), "POST", "", "kept").body;
    Send(first->Base(), "POST", "/user%3A42", "also kept");
    Send(first->Base(), "POST", "/gone", "removed");
    Send(first->Base(), "DELETE", "/gone");
    // After SIGINT or SIGTERM main returns 0; any other status means the service ended in another
    // way.
    EXPECT_EQ(first->Stop(), 0);
  }
  const auto second = Start({"--store", store});
  EXPECT_EQ(Send(second->Base(), "GET", "/" + key).body, "kept");
  EXPECT_EQ(Send(second->Base(), "GET", "/user%3A42").body, "also kept");
  ExpectKeyNotFound(Send(second->Base(), "GET", "/gone"));
  // The user is still part of the entry's name after the restart: bob does not reach anna's key.
  ExpectKeyNotFound(Send(second->Base(), "GET", "/user%3A42", "", {}, BearerFor("bob")));
}

TEST_F(StateServiceEndToEnd, TwoServicesShareOneRedis) {
  const std::uint16_t port = FreeLoopbackPort();
  // Runs without snapshots or an append-only file, so the entries exist only in this process's
  // memory.
  ChildProcess redis(OVT_REDIS_SERVER,
                     {"--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                      "--appendonly", "no", "--dir", folder_.string(), "--loglevel", "warning"});
  // A service whose Redis does not answer refuses to start, so Redis must be listening before
  // Start is called.
  ASSERT_TRUE(AwaitLoopbackPort(port));
  const std::string store = "redis://127.0.0.1:" + std::to_string(port);
  const auto a = Start({"--store", store});
  const auto b = Start({"--store", store});
  const std::string key = Send(a->Base(), "POST", "", "from a").body;
  EXPECT_EQ(Send(b->Base(), "GET", "/" + key).body, "from a");
  EXPECT_EQ(Send(b->Base(), "POST", "/user%3A42", "from b").status, 200);
  // The entry was added through b, so a's refusal shows that both services see one set of names.
  EXPECT_EQ(Message(Send(a->Base(), "POST", "/user%3A42", "again")), "key is already present");
  EXPECT_EQ(Send(a->Base(), "GET", "/user%3A42").body, "from b");
  ExpectKeyNotFound(Send(a->Base(), "GET", "/user%3A42", "", {}, BearerFor("bob")));
  EXPECT_EQ(Send(a->Base(), "PUT", "/user%3A42", "", {"x-valid-secs: 5"}).status, 200);
  EXPECT_EQ(Send(a->Base(), "DELETE", "/user%3A42").status, 200);
  ExpectKeyNotFound(Send(b->Base(), "GET", "/user%3A42"));
  // Takes on both services at once: one gets the entry, each round.
  for (int round = 0; round < 20; ++round) {
    const std::string taken_key = Send(a->Base(), "POST", "", "once").body;
    std::atomic<int> taken{0};
    // With x-take a DELETE also returns the value. Only a 200 that carries it counts as a take, so
    // the loser's 404 adds nothing.
    auto take = [&](const std::string& base) {
      const Answer answer = Send(base, "DELETE", "/" + taken_key, "", {"x-take: 1"});
      if (answer.status == 200 && answer.body == "once") ++taken;
    };
    // One take runs on a second thread against a while this thread asks b, so that the two can
    // overlap. Repeating it gives the race twenty chances to go wrong.
    std::thread first(take, a->Base());
    take(b->Base());
    first.join();
    EXPECT_EQ(taken.load(), 1) << round;
  }
  ExpectKeyNotFound(Send(b->Base(), "PUT", "/user%3A42"));
  // Redis gone: the store's failure is a 500 the engine may retry.
  EXPECT_EQ(redis.Stop().has_value(), true);
  // The entry was readable before Redis stopped. A 404 here would tell the engine that it is gone,
  // when the store just cannot be asked.
  const Answer failed = Send(a->Base(), "GET", "/" + key);
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.body, R"({"Message":"the store failed"})");
}

TEST_F(StateServiceEndToEnd, RefusesToStartWithoutItsKeyOrStore) {
  // In order: a key file that does not exist, a Redis address that should not answer, a host name
  // where an IP address is needed, and an option without its value.
  const std::vector<std::string> refused[] = {
      {"--key-file", (folder_ / "none.key").string()},
      {"--key-file", key_file_, "--store", "redis://127.0.0.1:1"},
      {"--key-file", key_file_, "--listen", "localhost"},
      {"--port"},
  };
  for (const std::vector<std::string>& args : refused) {
    // Built directly because Start expects a service that comes up. An empty Base() means no
    // address was announced; the exit status is 2 for the lone "--port" and 1 for the others.
    StateServiceProcess process(args);
    EXPECT_EQ(process.Base(), "");
    EXPECT_NE(process.Stop(), 0);
  }
}

}  // namespace
