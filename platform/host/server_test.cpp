/*
 * Runs the server against real sockets on the loopback and checks both sides of each exchange. One
 * handler serves these tests: it records what a request shows under a mutex, then lets the path
 * choose how it ends, be it a plain answer, a blocked thread, an exception, a held answer or a
 * bare status. Client calls return only the reply, so tests compare it with the recorded map, and
 * use the handled count to know that a request sent from another thread has arrived.
 */
#include "host/server.h"

#include "com/comptr.h"
#include "com/stream.h"
#include "host/answerhold.h"
#include "host/bodyview.h"
#include "host/testing/fetch.h"
#include "host/testing/rawhttp.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

std::string Variable(IECB* request, std::string_view name) {
  Bstr value;
  request->GetServerVariable(Bstr(name).Get(), value.Put(), 0);
  return value.Utf8();
}

// The body as its stream lends it in place.
std::string ViewBody(IECB* request) {
  ComPtr<IUnknown> object;
  ComPtr<IBodyView> view;
  if (FAILED(request->GetRequestStream(object.Put())) || FAILED(object.As(&view))) return "<none>";
  const char* data = nullptr;
  std::size_t size = 0;
  if (FAILED(view->GetView(&data, &size))) return "<none>";
  return std::string(data, size);
}

std::string ReadBody(IECB* request) {
  ComPtr<IUnknown> object;
  ComPtr<ISequentialStream> stream;
  if (FAILED(request->GetRequestStream(object.Put())) || FAILED(object.As(&stream)))
    return "<none>";
  // A successful read of zero bytes ends the loop. With full reads, a 4096-byte body takes four
  // chunks of 1000, one of 96, then the empty read.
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
    // Filled without the lock, as it belongs to this call alone; only the move into seen_ below
    // needs the mutex.
    std::map<std::string, std::string> seen;
    for (const char* name : {"REQUEST_METHOD", "PATH_INFO", "QUERY_STRING", "REMOTE_ADDR",
                             "LOCAL_ADDR", "SERVER_PORT", "SERVER_NAME", "HTTP_X_OVT_UX"}) {
      seen[name] = Variable(request, name);
    }
    LONG connected = 0;
    request->IsClientConnected(&connected);
    seen["connected"] = connected ? "yes" : "no";
    // The stream is read to its end first, so the view taken next must still show the body from
    // its first byte.
    seen["body"] = ReadBody(request);
    seen["view"] = ViewBody(request);
    // Copied out before the map is moved away below; the later branches still need the path.
    const std::string path = seen["PATH_INFO"];
    {
      // Waiting on changed_ releases the mutex, so while "/hold" is blocked other requests can
      // still record themselves and the test can still call Seen().
      std::unique_lock lock(mutex_);
      seen_ = std::move(seen);
      ++handled_;
      changed_.notify_all();
      // Holds the request, and so its body, until let go.
      if (path == "/hold") changed_.wait(lock, [this] { return !holding_; });
    }
    // Thrown after the request was counted and recorded, but before any header or body is written.
    if (path == "/throw") throw std::runtime_error("handler failed");
    request->AddHeader(Bstr(std::string_view("X-Answer")).Get(),
                       Bstr(std::string_view("42")).Get());
    // The hold is asked for first, then the answer is written as usual below and Handle returns.
    // The 3000 is in milliseconds: the test of this path expects the reply no sooner than three
    // seconds.
    if (path == "/held") {
      ComPtr<IAnswerHold> hold;
      request->QueryInterface(IAnswerHold::kIid, hold.PutVoid());
      if (hold) hold->HoldAnswer(3000);
    }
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
  int Handled() {
    std::lock_guard lock(mutex_);
    return handled_;
  }
  // `count` is a total since the handler was made, not a number of further requests; when it is
  // already reached this returns at once.
  void WaitForHandled(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return handled_ >= count; });
  }
  // Lasting: holding_ is not set again, so a later "/hold" on the same handler passes straight
  // through.
  void LetGo() {
    std::lock_guard lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, std::string> seen_;
  int handled_ = 0;
  bool holding_ = true;
};

// Gives each test a fresh handler and server with small limits. handler_ is declared before
// server_ so that it is destroyed after it, since the server calls it until its requests are done.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostOptions options;
    // Port 0 lets the system pick a free port; Port() and Url() then tell the tests which one it
    // was.
    options.port = 0;
    // Two threads, so that one blocked in "/hold" leaves another to answer.
    options.threads = 2;
    options.max_body = 4096;
    // 4196 bytes in all: a body of the largest size fits alone, but one of 4000 leaves only 196
    // for others.
    options.body_budget = 4096 + 100;
    options.body_file_threshold = 1000;
    std::string error;
    server_ = Server::Start(options, &handler_, &error);
    ASSERT_TRUE(server_) << error;
    ASSERT_NE(server_->Port(), 0);
  }

  RecordingHandler handler_;
  std::unique_ptr<Server> server_;
};

TEST_F(ServerTest, RequestReachesTheHandlerAsReceived) {
  const std::optional<FetchReply> reply =
      Fetch(server_->Url() + "/a%20b/c?x=%41&y=1+2", {"X-OVT-UX: JUX.1.1.1.7"});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201);
  EXPECT_EQ(reply->body, "made");
  EXPECT_NE(reply->headers.find("X-Answer: 42\r\n"), std::string::npos);

  const std::string port = std::to_string(server_->Port());
  // The path arrives decoded ("%20" is a space) while the query stays as sent: "%41" and "+" are
  // untouched.
  const std::map<std::string, std::string> expected = {{"REQUEST_METHOD", "GET"},
                                                       {"PATH_INFO", "/a b/c"},
                                                       {"QUERY_STRING", "x=%41&y=1+2"},
                                                       {"REMOTE_ADDR", "127.0.0.1"},
                                                       {"LOCAL_ADDR", "127.0.0.1"},
                                                       {"SERVER_PORT", port},
                                                       {"SERVER_NAME", "127.0.0.1"},
                                                       {"HTTP_X_OVT_UX", "JUX.1.1.1.7"},
                                                       {"connected", "yes"},
                                                       {"body", ""},
                                                       {"view", ""}};
  EXPECT_EQ(handler_.Seen(), expected);
}

TEST_F(ServerTest, EachRequestOfAKeptConnectionSeesItsOwnEnds) {
  // Two connections from different addresses, their requests interleaved.
  RawConnection first(server_->Port(), "127.0.0.2");
  RawConnection second(server_->Port(), "127.0.0.3");
  ASSERT_TRUE(first.Connected() && second.Connected());
  const std::string request = "GET /ends HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::pair<RawConnection*, std::string> turns[] = {
      {&first, "127.0.0.2"}, {&second, "127.0.0.3"}, {&first, "127.0.0.2"}};
  for (const auto& [connection, remote] : turns) {
    ASSERT_TRUE(connection->Send(request));
    const std::optional<std::string> answer = connection->ReadSome(std::chrono::seconds(5));
    ASSERT_TRUE(answer);
    ASSERT_EQ(SplitResponses(*answer).size(), 1u);
    // The handler records before it answers, so once the answer is read this map belongs to the
    // request just sent.
    const std::map<std::string, std::string> seen = handler_.Seen();
    EXPECT_EQ(seen.at("REMOTE_ADDR"), remote);
    EXPECT_EQ(seen.at("LOCAL_ADDR"), "127.0.0.1");
    EXPECT_EQ(seen.at("SERVER_PORT"), std::to_string(server_->Port()));
  }
}

TEST_F(ServerTest, BodyIsReadWholeBeforeTheHandlerRuns) {
  // Short bodies are kept in memory, longer ones in a file; read or lent in
  // place, they are the bytes sent.
  for (std::size_t size : {std::size_t{10}, std::size_t{4096}}) {
    // A first byte unlike the rest makes a lost, repeated or misplaced start visible; with equal
    // bytes only the length could differ.
    std::string body(size, 'b');
    body[0] = 'a';
    // A chunked body does not announce its length, so its size is known only once its end has
    // arrived.
    for (bool chunked : {false, true}) {
      const std::optional<FetchReply> reply = Post(server_->Url() + "/post", body, chunked);
      ASSERT_TRUE(reply);
      EXPECT_EQ(reply->status, 201);
      EXPECT_EQ(handler_.Seen()["body"], body) << "chunked " << chunked;
      EXPECT_EQ(handler_.Seen()["view"], body) << "chunked " << chunked;
      EXPECT_EQ(handler_.Seen()["REQUEST_METHOD"], "POST");
    }
  }
}

TEST_F(ServerTest, ABodyThatFindsTheBudgetSpentIsToldToRetry) {
  // Sent from another thread, because this post gets no reply until LetGo().
  auto held = std::async(std::launch::async,
                         [&] { return Post(server_->Url() + "/hold", std::string(4000, 'h')); });
  // The handler runs only after the body is gathered, so from here on its 4000 bytes are surely
  // charged to the budget.
  handler_.WaitForHandled(1);
  // 200 bytes do not fit in the 196 left, though they are far below the limit for one body: hence
  // 503 and not 413.
  for (bool chunked : {false, true}) {
    const FetchReply reply =
        Post(server_->Url() + "/post", std::string(200, 'p'), chunked).value_or(FetchReply{});
    EXPECT_EQ(reply.status, 503) << "chunked " << chunked;
    EXPECT_NE(reply.headers.find("Retry-After: "), std::string::npos) << reply.headers;
  }
  EXPECT_EQ(Post(server_->Url() + "/post", std::string(100, 'p')).value_or(FetchReply{}).status,
            201)
      << "within the budget";
  // Must come before held.get(), which would otherwise wait forever. Nothing above may leave the
  // test early either: the future's destructor waits for the post, so those checks are EXPECTs and
  // a missing reply becomes an empty one.
  handler_.LetGo();
  ASSERT_TRUE(held.get());
  // Fits only if the first 4000 bytes were returned, as 196 would be left otherwise.
  EXPECT_EQ(Post(server_->Url() + "/post", std::string(4000, 'p'))->status, 201)
      << "the held body gave its share back";
}

TEST_F(ServerTest, AHeadThatFailsItsChecksNeverReachesTheHandler) {
  // Two Content-Length headers are refused even when they agree. A transfer coding other than
  // plain chunked gets 501, not 400.
  const std::pair<std::vector<std::string>, long> refused[] = {
      {{"Host: evil.example"}, 400},
      {{"Content-Length: 0", "Content-Length: 0"}, 400},
      {{"Transfer-Encoding: gzip, chunked"}, 501},
  };
  for (const auto& [headers, status] : refused) {
    const std::optional<FetchReply> reply = Fetch(server_->Url() + "/x", headers);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, status) << headers[0];
    EXPECT_NE(reply->headers.find("Connection: close"), std::string::npos) << reply->headers;
  }
  EXPECT_EQ(handler_.Handled(), 0);
}

TEST_F(ServerTest, UnansweredAndFailedRequests) {
  std::optional<FetchReply> reply = Fetch(server_->Url() + "/silent");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 204);
  // Headers added by the handler go out even when it sends no body.
  EXPECT_NE(reply->headers.find("X-Answer: 42\r\n"), std::string::npos);

  reply = Fetch(server_->Url() + "/throw");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 500);
}

TEST(ServerHoldTest, AHeldAnswerComesLaterWithoutHoldingTheThread) {
  RecordingHandler handler;
  HostOptions options;
  options.port = 0;
  // With a single thread "/other" can be answered only after the handler has returned from
  // "/held".
  options.threads = 1;
  std::string error;
  std::unique_ptr<Server> server = Server::Start(options, &handler, &error);
  ASSERT_TRUE(server) << error;
  // Taken before the request is sent, so the measured time cannot come out shorter than the hold.
  const auto start = std::chrono::steady_clock::now();
  auto held = std::async(std::launch::async, [&] { return Fetch(server->Url() + "/held"); });
  handler.WaitForHandled(1);
  // The one request thread is free meanwhile.
  const std::optional<FetchReply> other = Fetch(server->Url() + "/other");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 201);
  // A zero wait only polls: the held reply is still outstanding although the later request is
  // already answered.
  EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  const std::optional<FetchReply> reply = held.get();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(ServerStartTest, RefusesWhatItCannotListenOn) {
  RecordingHandler handler;
  std::string error;
  HostOptions options;
  options.listen = "localhost";  // names are not resolved
  EXPECT_FALSE(Server::Start(options, &handler, &error));
  // The error must name the address that was refused.
  EXPECT_NE(error.find("localhost"), std::string::npos);
}

}  // namespace
