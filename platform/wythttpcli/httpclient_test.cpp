/*
 * Runs the client against an HTTP server in the same process, so the tests use loopback
 * connections only. The server's answer repeats the method, path, body and two headers of the
 * request, and the tests compare that text with what the client's readers return. Prepare makes
 * the calls up to SetTimeouts in the order the client demands; a test then adds headers, sends and
 * reads.
 */
#include "wythttpcli/httpclient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace WytOssHttpCli {
namespace {

// A loopback server that answers "/status/N" with status N and echoes what
// it was sent; "/moved" redirects to "/status/200".
class LocalServer {
 public:
  LocalServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still zero here, so the system picks a free port and test runs side by side do
    // not collide.
    daemon_ = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD, 0, nullptr, nullptr, &Answer,
                               nullptr, MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_NOTIFY_COMPLETED,
                               &Completed, nullptr, MHD_OPTION_END);
    // The chosen port is known only once the daemon runs. After a failed start port_ stays 0,
    // which is what Running looks at.
    if (daemon_ != nullptr) port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
  }
  ~LocalServer() {
    if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
  }
  bool Running() const { return port_ != 0; }
  std::string Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

 private:
  // A missing header reads as "-", so the echo shows "type=-" when the client sent no
  // Content-Type.
  static std::string Header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "-";
  }

  // libmicrohttpd calls this several times for one request: first with the headers only, then once
  // for each piece of the body, and last with *upload_size at 0. The string behind *request
  // collects the body between those calls.
  static MHD_Result Answer(void*, MHD_Connection* connection, const char* url, const char* method,
                           const char*, const char* upload, size_t* upload_size, void** request) {
    if (*request == nullptr) {
      *request = new std::string();
      return MHD_YES;
    }
    auto* body = static_cast<std::string*>(*request);
    if (*upload_size != 0) {
      // Setting *upload_size to 0 tells the library that all the bytes were taken; otherwise it
      // would offer them again.
      body->append(upload, *upload_size);
      *upload_size = 0;
      return MHD_YES;
    }
    std::string path = url;
    // "/status/" has 8 characters, so "/status/404" gives 404. What follows them must start with a
    // number, or std::stoul throws. Any other path gets 302 and, below, a Location header.
    unsigned status = path.rfind("/status/", 0) == 0 ? std::stoul(path.substr(8)) : 302;
    std::string text = std::string(method) + " " + path + " body=" + *body +
                       " x-test=" + Header(connection, "X-Test") +
                       " type=" + Header(connection, "Content-Type");
    // The library may send the text after this function has returned, when the local string is
    // gone, so it must take a copy.
    MHD_Response* response =
        MHD_create_response_from_buffer(text.size(), text.data(), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, "Content-Type", "text/plain");
    MHD_add_response_header(response, "X-Echo-Method", method);
    if (status == 302) MHD_add_response_header(response, "Location", "/status/200");
    MHD_Result result = MHD_queue_response(connection, status, response);
    // This gives up only the reference held here; the queued response keeps its own until it is
    // sent.
    MHD_destroy_response(response);
    return result;
  }

  // Frees the string that the first call of Answer made, once the request has ended, whether or
  // not it was answered.
  static void Completed(void*, MHD_Connection*, void** request, MHD_RequestTerminationCode) {
    delete static_cast<std::string*>(*request);
  }

  MHD_Daemon* daemon_ = nullptr;
  uint16_t port_ = 0;
};

// A loopback port that nobody listens on.
int ClosedPort() {
  // Binding to port 0 reserves a free port and getsockname tells which one. The socket never
  // listens, so a connection to that port is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// The set-up every caller makes.
HRESULT Prepare(HttpClient& client, std::string_view method, const std::string& url) {
  // Each step runs only if the one before succeeded, so the result is that of the first failing
  // call.
  HRESULT hr = client.Init(kHttpClientSynchronous);
  if (SUCCEEDED(hr)) hr = client.SetOption(kOptionFollowRedirects, false);
  if (SUCCEEDED(hr)) hr = client.SetOption(kOptionUseProxy, false);
  if (SUCCEEDED(hr)) hr = client.Open(method, url, false);
  if (SUCCEEDED(hr)) hr = client.SetTimeouts(0, 60000, 30000, 30000);
  return hr;
}

// Members are destroyed in reverse order, so the client goes away while the server still runs.
class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Running()); }
  LocalServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, MethodsHeadersAndStatus) {
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    const char* content_type;
    long status;
    const char* echo;
  };
  // The POST to /status/400 follows a case that set Content-Type and expects "type=-": the client
  // must neither keep old headers nor add a default type. A 204 response carries no body, so its
  // echo is empty although the server supplies a text.
  const Case cases[] = {
      {"GET", "/status/200", "", nullptr, 200, "GET /status/200 body= x-test=t type=-"},
      {"POST", "/status/201", "key", "application/octet-stream", 201,
       "POST /status/201 body=key x-test=t type=application/octet-stream"},
      {"POST", "/status/400", "{}", nullptr, 400, "POST /status/400 body={} x-test=t type=-"},
      {"PUT", "/status/204", "", nullptr, 204, ""},
      {"DELETE", "/status/404", "", nullptr, 404, "DELETE /status/404 body= x-test=t type=-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + std::string(" ") + c.path);
    // One client serves all the cases without Clear, so Init must also start afresh after a
    // finished request.
    ASSERT_EQ(Prepare(client_, c.method, server_.Url(c.path)), S_OK);
    ASSERT_EQ(client_.SetRequestHeader("X-Test", "t"), S_OK);
    if (c.content_type) {
      ASSERT_EQ(client_.SetRequestHeader("Content-Type", c.content_type), S_OK);
    }
    ASSERT_EQ(client_.Send(c.body), S_OK) << client_.GetLastErrorMessage();
    long status = 0;
    ASSERT_EQ(client_.GetStatus(status), S_OK);
    EXPECT_EQ(status, c.status);
    std::string text;
    ASSERT_EQ(client_.GetResponseText(text), S_OK);
    EXPECT_EQ(text, c.echo);
    std::vector<BYTE> bytes;
    ASSERT_EQ(client_.GetResponse(bytes), S_OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    std::string value;
    EXPECT_EQ(client_.GetResponseHeader("x-echo-METHOD", value), S_OK);
    EXPECT_EQ(value, c.method);
    EXPECT_EQ(client_.GetResponseHeader("X-Absent", value), S_FALSE);
    EXPECT_EQ(value, "");
  }
}

TEST_F(HttpClientTest, BinaryBodyTravelsWhole) {
  // The explicit length 6 keeps the bytes after the NUL, where a plain literal would end.
  const std::string body("a\0b\r\n\xff", 6);
  ASSERT_EQ(Prepare(client_, "POST", server_.Url("/status/200")), S_OK);
  ASSERT_EQ(client_.Send(body), S_OK);
  std::string text;
  ASSERT_EQ(client_.GetResponseText(text), S_OK);
  // The space after the body belongs to the server's text, so finding it shows that the last byte
  // was neither lost nor followed by others.
  EXPECT_NE(text.find("body=" + body + " "), std::string::npos);
}

TEST_F(HttpClientTest, RefusesHeaderInjection) {
  ASSERT_EQ(Prepare(client_, "GET", server_.Url("/status/200")), S_OK);
  // Only the first element spells out the pair type; the others are converted to it. The value
  // with a NUL needs its length, or it would shrink to a valid "a".
  for (auto [name, value] :
       {std::pair<std::string_view, std::string_view>{"X-Test", "a\r\nX-Evil: 1"},
        {"X-Test", "a\nb"},
        {"X-Test", std::string_view("a\0b", 3)},
        {"X-Test: 1\r\nX-Evil", "b"},
        {"Bad Name", "b"},
        {"", "b"}}) {
    EXPECT_EQ(client_.SetRequestHeader(name, value), E_INVALIDARG) << name;
    EXPECT_FALSE(client_.GetLastErrorMessage().empty());
  }
  // A refused header must leave the request usable, and "x-test=-" shows that none of the refused
  // values got through.
  ASSERT_EQ(client_.Send(), S_OK);
  std::string text;
  ASSERT_EQ(client_.GetResponseText(text), S_OK);
  EXPECT_NE(text.find("x-test=-"), std::string::npos) << text;
}

TEST_F(HttpClientTest, RedirectsOnlyWhenAsked) {
  long status = 0;
  ASSERT_EQ(Prepare(client_, "GET", server_.Url("/moved")), S_OK);
  ASSERT_EQ(client_.Send(), S_OK);
  ASSERT_EQ(client_.GetStatus(status), S_OK);
  EXPECT_EQ(status, 302);

  // Options are set between Init and Open, so changing one for a second request means starting
  // over. SetTimeouts is left out this time, as Send does not depend on it.
  ASSERT_EQ(client_.Clear(), S_OK);
  ASSERT_EQ(client_.Init(kHttpClientSynchronous), S_OK);
  ASSERT_EQ(client_.SetOption(kOptionFollowRedirects, true), S_OK);
  ASSERT_EQ(client_.Open("GET", server_.Url("/moved")), S_OK);
  ASSERT_EQ(client_.Send(), S_OK);
  ASSERT_EQ(client_.GetStatus(status), S_OK);
  EXPECT_EQ(status, 200);
}

TEST_F(HttpClientTest, ConnectionRefusedIsNegative) {
  ASSERT_EQ(Prepare(client_, "GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x"),
            S_OK);
  EXPECT_TRUE(FAILED(client_.Send()));
  EXPECT_FALSE(client_.GetLastErrorMessage().empty());
  long status = 0;
  // A failed Send leaves no response, so asking for its status counts as a call out of order.
  EXPECT_EQ(client_.GetStatus(status), E_UNEXPECTED);
}

TEST_F(HttpClientTest, RefusesOtherProtocolsAndCallsOutOfOrder) {
  EXPECT_EQ(client_.Open("GET", server_.Url("/status/200")), E_UNEXPECTED);
  ASSERT_EQ(client_.Init(kHttpClientSynchronous), S_OK);
  EXPECT_EQ(client_.Send(), E_UNEXPECTED);
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                          "http://127.0.0.1/a b", "not a url"}) {
    // A refused URL must leave the client ready for another Open: each attempt is judged by its
    // own arguments and not answered with E_UNEXPECTED.
    EXPECT_EQ(client_.Open("GET", url), E_INVALIDARG) << url;
  }
  EXPECT_EQ(client_.Open("GE T", server_.Url("/status/200")), E_INVALIDARG);
  EXPECT_EQ(client_.Open("GET", server_.Url("/status/200"), true), E_NOTIMPL);
  EXPECT_EQ(client_.SetOption(11, true), E_INVALIDARG);
  // No Open has succeeded by now, yet the negative time must be reported as a bad argument and not
  // as a call out of order.
  EXPECT_EQ(client_.SetTimeouts(0, -1, 0, 0), E_INVALIDARG);
  EXPECT_EQ(HttpClient().Init(5), E_INVALIDARG);
}

}  // namespace
}  // namespace WytOssHttpCli
