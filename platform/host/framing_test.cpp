/*
 * Runs the framing functions over tables: whole heads with the status expected, Host values with
 * the host taken from them, and absolute targets with their two parts. A head case starts from a
 * plain accepted GET and names only what it changes, so a wrong result points at that change. The
 * case's name or input text goes into the failure message, which tells the rows of a table apart.
 */
#include "host/framing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  // These defaults make up an accepted request, and a case keeps them for the fields it leaves
  // out. Setting headers replaces the whole list, so the default Host goes with it; WithHost puts
  // one back.
  std::string method = "GET";
  std::string target = "/page?q=1";
  std::string version = "HTTP/1.1";
  std::vector<HttpHeader> headers = {{"Host", "example.test"}};
  int status = 0;  // 0: accepted
};

// The valid Host goes in front, so the result hangs on the added headers alone. Adding another
// Host gives a head with two of them.
std::vector<HttpHeader> WithHost(std::vector<HttpHeader> more) {
  more.insert(more.begin(), {"Host", "example.test:8080"});
  return more;
}

// Some refused heads look harmless: two lengths of 5 agree, yet their number alone decides. "+5"
// fails because a sign is not a digit, and the name "Content-Length " because of its blank, before
// its value matters.
TEST(FramingTest, RefusesHeadsThatCouldFrameMoreThanOneRequest) {
  // Accepted heads come first, then faults of method, target and header syntax, of Host, and of
  // body framing. Among the codings, 400 means that chunked is missing, repeated, not last or not
  // spelled alone, or that a coding is no token. 501 means a well-formed list that ends with one
  // chunked but also names another coding, such as "gzip, chunked".
  const Case cases[] = {
      {.name = "plain"},
      {.name = "OPTIONS *", .method = "OPTIONS", .target = "*"},
      {.name = "chunked", .headers = WithHost({{"Transfer-Encoding", "chunked"}})},
      {.name = "CHUNKED", .headers = WithHost({{"transfer-encoding", "CHUNKED"}})},
      {.name = "length", .headers = WithHost({{"Content-Length", "12"}})},
      {.name = "HTTP/1.0 without Host", .version = "HTTP/1.0", .headers = {}},
      {.name = "obs-text in a value", .headers = WithHost({{"X-Name", "caf\xC3\xA9"}})},
      {.name = "tab in a value", .headers = WithHost({{"X-Name", "a\tb"}})},

      {.name = "method not a token", .method = "G<T", .status = 400},
      {.name = "method with a space", .method = "GE T", .status = 400},
      {.name = "empty method", .method = "", .status = 400},
      {.name = "absolute target", .target = "http://other.test/", .status = 400},
      {.name = "target with a space", .target = "/a b", .status = 400},
      {.name = "target with a control", .target = "/a\x01", .status = 400},
      {.name = "target beyond ASCII", .target = "/caf\xC3\xA9", .status = 400},
      {.name = "asterisk for GET", .target = "*", .status = 400},
      {.name = "blank before colon",
       .headers = WithHost({{"Content-Length ", "5"}}),
       .status = 400},
      {.name = "empty name", .headers = WithHost({{"", "5"}}), .status = 400},
      {.name = "vertical tab", .headers = WithHost({{"X-A", "\vb"}}), .status = 400},
      {.name = "DEL", .headers = WithHost({{"X-A", "b\x7f"}}), .status = 400},

      {.name = "no Host", .headers = {}, .status = 400},
      {.name = "no Host, HTTP/1.2", .version = "HTTP/1.2", .headers = {}, .status = 400},
      {.name = "two Hosts", .headers = WithHost({{"host", "example.test"}}), .status = 400},
      {.name = "two Hosts, HTTP/1.0",
       .version = "HTTP/1.0",
       .headers = WithHost({{"Host", "other.test"}}),
       .status = 400},
      {.name = "Host with a path", .headers = {{"Host", "example.test/x"}}, .status = 400},
      {.name = "Host with user", .headers = {{"Host", "user@example.test"}}, .status = 400},
      {.name = "Host port not digits", .headers = {{"Host", "example.test:80a"}}, .status = 400},
      {.name = "Host bad escape", .headers = {{"Host", "ex%zzample"}}, .status = 400},
      {.name = "Host bad IPv6", .headers = {{"Host", "[::g]"}}, .status = 400},
      {.name = "Host IPv6 without bracket", .headers = {{"Host", "[::1"}}, .status = 400},

      {.name = "two lengths",
       .headers = WithHost({{"Content-Length", "5"}, {"Content-Length", "0"}}),
       .status = 400},
      {.name = "two equal lengths",
       .headers = WithHost({{"Content-Length", "5"}, {"Content-Length", "5"}}),
       .status = 400},
      {.name = "length list", .headers = WithHost({{"Content-Length", "5, 5"}}), .status = 400},
      {.name = "signed length", .headers = WithHost({{"Content-Length", "+5"}}), .status = 400},
      {.name = "empty length", .headers = WithHost({{"Content-Length", ""}}), .status = 400},
      {.name = "length and coding",
       .headers = WithHost({{"Content-Length", "5"}, {"Transfer-Encoding", "chunked"}}),
       .status = 400},
      {.name = "coding in HTTP/1.0",
       .version = "HTTP/1.0",
       .headers = WithHost({{"Transfer-Encoding", "chunked"}}),
       .status = 400},
      {.name = "chunked, identity",
       .headers = WithHost({{"Transfer-Encoding", "chunked, identity"}}),
       .status = 400},
      {.name = "identity", .headers = WithHost({{"Transfer-Encoding", "identity"}}), .status = 400},
      {.name = "vertical tab before chunked",
       .headers = WithHost({{"Transfer-Encoding", "\vchunked"}}),
       .status = 400},
      {.name = "chunked twice",
       .headers = WithHost({{"Transfer-Encoding", "chunked"}, {"Transfer-Encoding", "chunked"}}),
       .status = 400},
      {.name = "chunked, blank after",
       .headers = WithHost({{"Transfer-Encoding", "chunked "}}),
       .status = 400},
      {.name = "empty coding", .headers = WithHost({{"Transfer-Encoding", ""}}), .status = 400},
      {.name = "coding not a token",
       .headers = WithHost({{"Transfer-Encoding", "gz(ip), chunked"}}),
       .status = 400},
      {.name = "gzip, chunked",
       .headers = WithHost({{"Transfer-Encoding", "gzip, chunked"}}),
       .status = 501},
      {.name = "gzip then chunked on two lines",
       .headers = WithHost({{"Transfer-Encoding", "gzip"}, {"Transfer-Encoding", "chunked"}}),
       .status = 501},
      {.name = "chunked with a parameter",
       .headers = WithHost({{"Transfer-Encoding", "x;q=1, chunked"}}),
       .status = 501},
  };
  for (const Case& c : cases) {
    // The head holds views into the case's strings and vector, so the table has to live as long as
    // the head is in use.
    const RequestHead head{c.method, c.target, c.version, c.headers};
    const std::optional<Refusal> refusal = CheckRequestHead(head);
    // An accepted head yields no refusal, which is compared as status 0.
    EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.name;
    EXPECT_TRUE(!refusal || !refusal->reason.empty()) << c.name;
  }
}

// The host keeps the case it was written in and loses the blanks around it. An empty value gives
// an empty host, which is not the same as nothing: nothing means the value was refused.
// "example.test:80:80" is refused because all that follows the first colon is the port, and
// "80:80" is not all digits.
TEST(FramingTest, TheHostOfAHostHeader) {
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {"example.test", "example.test"},
      {"Example.Test:8080", "Example.Test"},
      {" example.test ", "example.test"},
      {"127.0.0.1:80", "127.0.0.1"},
      {"[::1]:8080", "[::1]"},
      {"[::ffff:127.0.0.1]", "[::ffff:127.0.0.1]"},
      {"localhost:", "localhost"},
      {"", ""},
      {"a b", std::nullopt},
      {"[::1]x", std::nullopt},
      {"::1", std::nullopt},
      {"example.test:80:80", std::nullopt},
  };
  for (const auto& [value, host] : cases) EXPECT_EQ(HostOfHostHeader(value), host) << value;

  // HostHeader has to pass over another header and match the name in capitals.
  const HttpHeader headers[] = {{"Accept", "*/*"}, {"HOST", "a.test"}};
  EXPECT_EQ(HostHeader(headers), "a.test");
  EXPECT_EQ(HostHeader({}), std::nullopt);
}

TEST(FramingTest, SplitsAnAbsoluteTarget) {
  const struct {
    std::string_view target;
    std::optional<std::pair<std::string_view, std::string>> split;
  } cases[] = {
      {"http://example.test:8080/ovt?x=1", {{"example.test:8080", "/ovt?x=1"}}},
      {"HTTPS://[::1]/", {{"[::1]", "/"}}},
      {"http://example.test", {{"example.test", "/"}}},
      {"http://example.test?x", {{"example.test", "/?x"}}},
      {"/ovt", std::nullopt},
      {"ftp://example.test/", std::nullopt},
      {"http:///ovt", std::nullopt},
      {"http://anna@example.test/", std::nullopt},
      {"*", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<AbsoluteTarget> split = SplitAbsoluteTarget(c.target);
    // A mismatch ends the test here, since the comparisons below would otherwise read an empty
    // optional.
    ASSERT_EQ(split.has_value(), c.split.has_value()) << c.target;
    if (!split) continue;
    EXPECT_EQ(split->authority, c.split->first) << c.target;
    EXPECT_EQ(split->origin, c.split->second) << c.target;
  }
}

}  // namespace
