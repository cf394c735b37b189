// Requests as an attacker writes them, byte for byte over a plain socket:
// heads that a proxy in front could frame differently from the host, Host
// headers that name other sites, and queries of thousands of arguments.
// Every one is answered; none is left waiting.
#include "engineanswer.h"
#include "host/testing/fetch.h"
#include "host/testing/hostprocess.h"
#include "host/testing/rawhttp.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Generous: a hang fails the test, a slow machine does not.
constexpr auto kAnswerLimit = 30s;

constexpr const char* kAlice = "Authorization: Basic YWxpY2U6czNjcmV0\r\n";
// Sent after each refused head: it must never be answered as a request.
constexpr const char* kSmuggled = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::vector<std::string> HostArguments(std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--port",
                                   "0",
                                   "--threads",
                                   "2",
                                   "--auth-failure-delay",
                                   "0",
                                   "--model",
                                   std::string(OVT_E2E_DIR) + "/fixture.json"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

struct Exchanged {
  std::vector<RawResponse> responses;
  bool closed = false;
};

// Sends `bytes` on a fresh connection and reads until the host closes it.
Exchanged Send(std::uint16_t port, const std::string& bytes) {
  RawConnection connection(port);
  Exchanged result;
  if (!connection.Connected() || !connection.Send(bytes)) return result;
  const std::optional<std::string> received = connection.ReadUntilClosed(kAnswerLimit);
  result.closed = received.has_value();
  if (received) result.responses = SplitResponses(*received);
  return result;
}

class FramingE2ETest : public testing::Test {
 protected:
  void SetUp() override {
    const std::optional<std::string> base = host_.BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    port_ = PortOf(*base);
  }

  HostProcess host_{HostArguments()};
  std::uint16_t port_ = 0;
};

TEST_F(FramingE2ETest, AHeadThatCouldHideAnotherRequestIsRefusedAndTheConnectionClosed) {
  const std::string host = "Host: 127.0.0.1\r\n";
  // A POST with `headers` (CRLF-terminated lines) and the bytes of `body`.
  const auto post = [&](const std::string& headers, const std::string& body) {
    return "POST /ovt HTTP/1.1\r\n" + host + headers + "\r\n" + body;
  };
  const std::string last_chunk = "0\r\n\r\n";
  struct Case {
    const char* name;
    std::string head;
    int status;
  } cases[] = {
      {"length and chunked",
       post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", last_chunk), 400},
      {"chunked and length", post("Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", "hello"),
       400},
      {"two lengths", post("Content-Length: 5\r\nContent-Length: 0\r\n", "hello"), 400},
      {"length list", post("Content-Length: 0, 5\r\n", "hello"), 400},
      {"blank before colon", post("Content-Length : 5\r\n", "hello"), 400},
      {"chunked, identity", post("Transfer-Encoding: chunked, identity\r\n", last_chunk), 400},
      {"identity", post("Transfer-Encoding: identity\r\n", "hello"), 400},
      {"vertical tab", post("Transfer-Encoding: \vchunked\r\n", last_chunk), 400},
      {"chunked twice",
       post("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", last_chunk), 400},
      {"chunked in HTTP/1.0",
       "POST /ovt HTTP/1.0\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n" + last_chunk, 400},
      {"gzip, chunked", post("Transfer-Encoding: gzip, chunked\r\n", last_chunk), 501},
      {"no Host", "GET /ovt HTTP/1.1\r\n\r\n", 400},
      {"two Hosts", "GET /ovt HTTP/1.1\r\n" + host + host + "\r\n", 400},
      {"Host with a path", "GET /ovt HTTP/1.1\r\nHost: 127.0.0.1/x\r\n\r\n", 400},
      {"method not a token", "G<T /ovt HTTP/1.1\r\n" + host + "\r\n", 400},
      {"target with a space", "GET /o vt HTTP/1.1\r\n" + host + "\r\n", 400},
      {"absolute target of another site",
       "GET http://evil.example/ovt HTTP/1.1\r\n" + host + "\r\n", 400},
      {"absolute target with a user", "GET http://anna@127.0.0.1/ovt HTTP/1.1\r\n" + host + "\r\n",
       400},
      {"control in a value", "GET /ovt HTTP/1.1\r\n" + host + "X-A: a\x01 b\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    const Exchanged exchanged = Send(port_, c.head + kSmuggled);
    EXPECT_TRUE(exchanged.closed) << c.name;
    ASSERT_EQ(exchanged.responses.size(), 1u) << c.name;
    EXPECT_EQ(exchanged.responses[0].status, c.status) << c.name;
    EXPECT_FALSE(exchanged.responses[0].body.empty()) << c.name << ": a reason is given";
  }

  // The same connection carries well-framed requests one after the other.
  const Exchanged sound =
      Send(port_, "GET /health HTTP/1.1\r\n" + host + "\r\n" + "POST /health HTTP/1.1\r\n" + host +
                      "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n" +
                      "GET /health HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n");
  ASSERT_EQ(sound.responses.size(), 3u);
  EXPECT_EQ(sound.responses[0].status, 200);
  EXPECT_EQ(sound.responses[1].status, 401);
  EXPECT_EQ(sound.responses[2].status, 200);
}

// An absolute-form target names the host it asks for in place of Host: a
// served name is served, its path and query reaching the engine.
TEST_F(FramingE2ETest, AnAbsoluteTargetOfAServedNameIsServed) {
  const std::string port = std::to_string(port_);
  const struct {
    std::string head;
    int status;
    bool engine;
  } cases[] = {
      {"GET http://127.0.0.1:" + port + "/health HTTP/1.1\r\nHost: 127.0.0.1\r\n", 200, false},
      {"GET HTTP://LOCALHOST:" + port + "/health HTTP/1.1\r\nHost: 127.0.0.1\r\n", 200, false},
      {"GET http://127.0.0.1/health HTTP/1.1\r\nHost: evil.example\r\n", 200, false},
      {"GET http://localhost/ovt?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + std::string(kAlice), 200,
       true},
      {"GET http://localhost/health HTTP/1.0\r\n", 200, false},
      {"GET http://evil.example/health HTTP/1.1\r\nHost: 127.0.0.1\r\n", 400, false},
      {"GET http://evil.example/health HTTP/1.0\r\n", 400, false},
      {"GET http://127.0.0.1/health HTTP/1.1\r\n", 400, false},
  };
  for (const auto& c : cases) {
    const Exchanged exchanged = Send(port_, c.head + "Connection: close\r\n\r\n");
    ASSERT_EQ(exchanged.responses.size(), 1u) << c.head;
    EXPECT_EQ(exchanged.responses[0].status, c.status) << c.head;
    EXPECT_EQ(IsEngineAnswer(exchanged.responses[0].head), c.engine) << c.head;
  }
}

TEST_F(FramingE2ETest, QueriesOfThousandsOfArgumentsAreAnswered) {
  for (int count : {500, 999, 1000, 2000, 5000, 10000, 20000}) {
    std::string query;
    for (int i = 0; i < count; ++i) query += fmt::format("{}p{}={}", i == 0 ? "" : "&", i, i);
    const Exchanged exchanged =
        Send(port_,
             "GET /health?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(exchanged.closed) << count;
    ASSERT_EQ(exchanged.responses.size(), 1u) << count;
    // Served, or refused as a head too long for the connection's memory.
    const int status = exchanged.responses[0].status;
    EXPECT_TRUE(status == 200 || status == 414) << count << ": " << status;
    if (count <= 2000) {
      EXPECT_EQ(status, 200) << count;
    }
  }

  // The engine gets every argument: the last one, "xhr", makes the request a
  // scripted one without an application, which the engine refuses.
  std::string query;
  for (int i = 0; i < 1999; ++i) query += fmt::format("&p{}=x", i);
  for (const auto& [last, status] : {std::pair{"&p1999=x", 200}, {"&xhr=1", 400}}) {
    const Exchanged exchanged =
        Send(port_, "GET /ovt?" + query.substr(1) + last + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                        kAlice + "Connection: close\r\n\r\n");
    ASSERT_EQ(exchanged.responses.size(), 1u);
    EXPECT_EQ(exchanged.responses[0].status, status) << last;
  }
}

// A host as each sign-in mode runs it, and the Host values it takes.
struct HostCase {
  std::string host;
  bool served;
};

void ExpectHostsChecked(HostProcess& process) {
  constexpr int kServedStatus = 200;
  const std::optional<std::string> base = process.BaseUrl();
  ASSERT_TRUE(base) << "ovthost did not start";
  const std::uint16_t port = PortOf(*base);
  const std::string port_text = std::to_string(port);
  const HostCase cases[] = {
      {"127.0.0.1", true},
      {"127.0.0.1:" + port_text, true},
      {"localhost:" + port_text, true},
      {"LocalHost.", true},
      {"app.example.test", true},  // configured
      {"evil.example", false},
      {"evil.example:" + port_text, false},
      {"localhost.evil.example", false},
      {"127.0.0.2", false},
      {"[::1]:" + port_text, false},  // another address than the one asked
      {"", false},
  };
  for (const HostCase& c : cases) {
    const Exchanged exchanged = Send(port, "GET /ovt HTTP/1.1\r\nHost: " + c.host + "\r\n" +
                                               kAlice + "Connection: close\r\n\r\n");
    ASSERT_EQ(exchanged.responses.size(), 1u) << c.host;
    const RawResponse& response = exchanged.responses[0];
    EXPECT_EQ(response.status, c.served ? kServedStatus : 400) << c.host;
    EXPECT_EQ(IsEngineAnswer(response.head), c.served) << c.host;
  }
  // HTTP/1.0 predates Host: a request without one names no other site.
  const Exchanged old = Send(port, std::string("GET /ovt HTTP/1.0\r\n") + kAlice + "\r\n");
  ASSERT_EQ(old.responses.size(), 1u);
  EXPECT_EQ(old.responses[0].status, kServedStatus);
}

TEST(HostHeaderE2ETest, BasicSignInServesOnlyItsOwnHostNames) {
  HostProcess host(HostArguments({"--allowed-hosts", "app.example.test"}));
  ExpectHostsChecked(host);
}

TEST(HostHeaderE2ETest, TheLoopbackDemoServesOnlyItsOwnHostNames) {
  HostProcess host(HostArguments(
      {"--auth", "loopback-user", "--user", "carol", "--allowed-hosts", "app.example.test"}));
  ExpectHostsChecked(host);
}

}  // namespace
