#include "host/server.h"

#include "com/comptr.h"
#include "com/stream.h"
#include "host/testing/fetch.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace {

std::string Variable(IECB* request, std::string_view name) {
  Bstr value;
  request->GetServerVariable(Bstr(name).Get(), value.Put(), 0);
  return value.Utf8();
}

std::string ReadBody(IECB* request) {
  ComPtr<IUnknown> object;
  ComPtr<ISequentialStream> stream;
  if (FAILED(request->GetRequestStream(object.Put())) || FAILED(object.As(&stream))) return "<none>";
  std::string body;
  char chunk[1000];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read != 0) body.append(chunk, read);
  return body;
}

// Records what each request shows and answers as its path says.
class RecordingHandler final : public RequestHandler {
 public:
  void Handle(IECB* request) override {
    std::map<std::string, std::string> seen;
    for (const char* name : {"REQUEST_METHOD", "PATH_INFO", "QUERY_STRING", "REMOTE_ADDR",
                             "LOCAL_ADDR", "SERVER_PORT", "SERVER_NAME", "HTTP_X_OVT_UX"}) {
      seen[name] = Variable(request, name);
    }
    LONG connected = 0;
    request->IsClientConnected(&connected);
    seen["connected"] = connected ? "yes" : "no";
    seen["body"] = ReadBody(request);
    const std::string path = seen["PATH_INFO"];
    {
      std::lock_guard lock(mutex_);
      seen_ = std::move(seen);
    }
    if (path == "/throw") throw std::runtime_error("handler failed");
    request->AddHeader(Bstr(std::string_view("X-Answer")).Get(), Bstr(std::string_view("42")).Get());
    if (path == "/silent") {
      request->SetStatus(204);
      return;
    }
    const std::string_view body = "made";
    request->SendResponse(Bstr(std::string_view("text/plain")).Get(),
                          Bstr(std::string_view("201 Created")).Get(), body.data(),
                          static_cast<ULONG>(body.size()));
  }

  std::map<std::string, std::string> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> seen_;
};

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostOptions options;
    options.port = 0;
    options.threads = 2;
    options.max_body = 4096;
    std::string error;
    server_ = Server::Start(options, &handler_, &error);
    ASSERT_TRUE(server_) << error;
    ASSERT_NE(server_->port(), 0);
  }

  RecordingHandler handler_;
  std::unique_ptr<Server> server_;
};

TEST_F(ServerTest, RequestReachesTheHandlerAsReceived) {
  const std::optional<FetchReply> reply =
      Fetch(server_->url() + "/a%20b/c?x=%41&y=1+2", {"X-OVT-UX: JUX.1.1.1.7"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201);
  EXPECT_EQ(reply->body, "made");
  EXPECT_NE(reply->headers.find("X-Answer: 42\r\n"), std::string::npos);

  const std::string port = std::to_string(server_->port());
  const std::map<std::string, std::string> expected = {
      {"REQUEST_METHOD", "GET"},  {"PATH_INFO", "/a b/c"},    {"QUERY_STRING", "x=%41&y=1+2"},
      {"REMOTE_ADDR", "127.0.0.1"}, {"LOCAL_ADDR", "127.0.0.1"}, {"SERVER_PORT", port},
      {"SERVER_NAME", "127.0.0.1"}, {"HTTP_X_OVT_UX", "JUX.1.1.1.7"}, {"connected", "yes"},
      {"body", ""}};
  EXPECT_EQ(handler_.Seen(), expected);
}

TEST_F(ServerTest, BodyIsReadWholeBeforeTheHandlerRuns) {
  std::string body(4096, 'b');
  body[0] = 'a';
  for (bool chunked : {false, true}) {
    const std::optional<FetchReply> reply =
        Post(server_->url() + "/post", body, chunked);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 201);
    EXPECT_EQ(handler_.Seen()["body"], body) << "chunked " << chunked;
    EXPECT_EQ(handler_.Seen()["REQUEST_METHOD"], "POST");
  }
}

TEST_F(ServerTest, UnansweredAndFailedRequests) {
  std::optional<FetchReply> reply = Fetch(server_->url() + "/silent");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 204);
  EXPECT_NE(reply->headers.find("X-Answer: 42\r\n"), std::string::npos);

  reply = Fetch(server_->url() + "/throw");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 500);
}

TEST(ServerStartTest, RefusesWhatItCannotListenOn) {
  RecordingHandler handler;
  std::string error;
  HostOptions options;
  options.listen = "localhost";  // names are not resolved
  EXPECT_FALSE(Server::Start(options, &handler, &error));
  EXPECT_NE(error.find("localhost"), std::string::npos);
}

}  // namespace
