/*
 * Drives ZirkStateServer against a scripted HTTP service and checks both sides of each exchange. A
 * test queues answers with Script, makes its calls, and then compares the recorded requests, the
 * output arguments, the error text, the kernel events, the traces and the waits between attempts.
 * Answers are used up in order, one per request, so a test has to queue as many as the attempts it
 * expects. Requests, events and waits pile up over a test, which is why the table-driven tests
 * count from a mark taken before each row. The fixture's client is built with no user logged in;
 * tests about the token log in first and build a client of their own.
 */
#include "appstate/stateserver.h"

#include "appstate/statekey.h"
#include "appstate/testing/scriptedstateservice.h"
#include "appstate/testing/statetest.h"
#include "h/apmloader.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/loggable.h"
#include "h/telemetrymodule.h"
#include "juxlib/result.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

constexpr const char* kJson = "application/json";
constexpr const char* kServerGuid = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

// Makes a validity that is set, in contrast to the blank CJuxValue() that stands for the default:
// Seconds(0) is sent as "0", a blank as "86400".
CJuxValue Seconds(std::int64_t seconds) { return JuxLib::CJuxInteger::FromInt64(seconds); }

class StateServerTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test makes calls to a
    // service that is not there.
    ASSERT_TRUE(service_.Running());
  }

  std::string Address() const { return service_.Address(); }

  // The kernel error that the last failure set.
  std::string ErrorText(HRESULT result) const {
    // Looks the text up by the result code, so a test must keep the HRESULT of the call it wants
    // to read about.
    return JuxLib::CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(result));
  }

  // Builds the path expected on the wire and escapes nothing itself: a key with braces must be
  // passed in as "%7B...%7D".
  std::string Path(std::string_view key = {}) const {
    return key.empty() ? "/stateserver" : "/stateserver/" + std::string(key);
  }

  ScriptedStateService service_;
  // Constructed with the fixture, before SetUp and before any login in a test body, so its
  // requests carry no token.
  ZirkStateServer client_{"test label", transaction_};
  std::string value_;
  // Receives key_not_found or key_present, depending on the call. Put has no such argument and
  // leaves the value of the call before.
  bool flag_ = false;
};

TEST_F(StateServerTest, EachOperationSendsItsRequest) {
  // One answer for each of the five calls below, in their order. The GET needs a body, as an empty
  // one counts as a failure, while PUT and DELETE succeed without.
  service_.Script({{200, "new-key"}, {200, kServerGuid}, {200, "stored"}, {200, ""}, {200, ""}});
  std::string key;
  ASSERT_EQ(client_.Post(Address(), key, "value one", CJuxValue(), StateAttempts::kSingle, flag_),
            S_OK);
  EXPECT_EQ(key, "new-key");
  // With a key filled in, the same Post goes to address/key instead of the bare address.
  key = kServerGuid;
  ASSERT_EQ(client_.Post(Address(), key, "value two", Seconds(0), StateAttempts::kSingle, flag_),
            S_OK);
  ASSERT_EQ(client_.Get(Address(), kServerGuid, value_, StateAttempts::kSingle, flag_), S_OK);
  EXPECT_EQ(value_, "stored");
  ASSERT_EQ(client_.Put(Address(), kServerGuid, Seconds(120), StateAttempts::kSingle), S_OK);
  ASSERT_EQ(client_.Delete(Address(), kServerGuid, StateAttempts::kSingle, flag_), S_OK);

  struct Expected {
    const char* method;
    std::string path;
    // An unset optional means that the header must be absent, which differs from a header with an
    // empty value.
    std::optional<std::string> content_type;
    std::optional<std::string> validity;
    std::string body;
  };
  const std::vector<Expected> expected{
      {"POST", Path(), "application/octet-stream", "86400", "value one"},
      {"POST", Path(kServerGuid), "application/octet-stream", "0", "value two"},
      {"GET", Path(kServerGuid), std::nullopt, std::nullopt, ""},
      {"PUT", Path(kServerGuid), std::nullopt, "120", ""},
      {"DELETE", Path(kServerGuid), std::nullopt, std::nullopt, ""},
  };
  const std::vector<RecordedRequest> requests = service_.Requests();
  // Fatal on purpose: the loop below indexes both lists with the same i.
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].method);
    EXPECT_EQ(requests[i].method, expected[i].method);
    EXPECT_EQ(requests[i].path, expected[i].path);
    EXPECT_EQ(requests[i].Header("Content-Type"), expected[i].content_type);
    EXPECT_EQ(requests[i].Header("x-valid-secs"), expected[i].validity);
    EXPECT_EQ(requests[i].body, expected[i].body);
    EXPECT_FALSE(requests[i].Header("Authentication")) << "no user, no token, no header";
    EXPECT_FALSE(requests[i].Header("Authorization"));
  }
  EXPECT_TRUE(EventIds().empty());
  EXPECT_TRUE(waits_.empty());
}

TEST_F(StateServerTest, KeysTravelAsOneEscapedPathSegment) {
  struct Case {
    std::string key;
    std::string path;
  };
  // Braces are escaped to %7B and %7D, while letters, digits and the characters . _ ~ - stay as
  // they are. The last row takes a key of exactly the permitted length.
  const std::vector<Case> cases{
      {kServerGuid, Path(kServerGuid)},
      {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}",
       Path("%7B6F9619FF-8B86-D011-B42D-00C04FC964FF%7D")},
      {"a.b_c~d-e", Path("a.b_c~d-e")},
      {std::string(kMaxStateKeyLength, 'k'), Path(std::string(kMaxStateKeyLength, 'k'))},
  };
  // Each GET needs its own answer, with a body that is not empty.
  for (size_t i = 0; i < cases.size(); ++i) service_.Script({{200, "v"}});
  for (const Case& c : cases) {
    EXPECT_EQ(client_.Get(Address(), c.key, value_, StateAttempts::kSingle, flag_), S_OK) << c.key;
  }
  const std::vector<RecordedRequest> requests = service_.Requests();
  ASSERT_EQ(requests.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(requests[i].path, cases[i].path);
}

TEST_F(StateServerTest, KeysOutsideTheAlphabetAreNeverSent) {
  // A single answer is enough, because of all the calls below just the POST with the empty key is
  // sent. Its body must itself be a valid key, or that POST would fail too.
  service_.Script({{200, kServerGuid}});
  // These would change the meaning of the URL or of the request if sent as they are: path
  // separators, a blank, a query, a fragment, a line break. "k%2F" shows that a key escaped
  // beforehand is refused, and the last one is too long.
  const std::vector<std::string> keys{
      "",      "a/b",    "../x", "a b",       "k%2F",
      "k?x=1", "k#frag", "ké",   "k\r\nX: y", std::string(257, 'k')};
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(FAILED(client_.Get(Address(), key, value_, StateAttempts::kRetries, flag_)));
    EXPECT_TRUE(client_.FailureError() == *JuxRef_ErrStateService());
    EXPECT_TRUE(FAILED(client_.Put(Address(), key, CJuxValue(), StateAttempts::kRetries)));
    EXPECT_TRUE(FAILED(client_.Delete(Address(), key, StateAttempts::kRetries, flag_)));
    // Post writes the service's key back into its argument, so it gets a copy of the loop's
    // constant.
    std::string post_key = key;
    const HRESULT post =
        client_.Post(Address(), post_key, "v", CJuxValue(), StateAttempts::kRetries, flag_);
    // For "" both sides are false, as the POST succeeds; for "a/b" both are true.
    EXPECT_EQ(FAILED(post), !key.empty()) << "an empty key lets the service choose";
  }
  EXPECT_EQ(service_.Requests().size(), 1u) << "only the POST without key went out";
  EXPECT_TRUE(EventIds().empty()) << "skipped calls write no kernel event";
  const std::vector<std::string> skipped = Traces(kTelemetrySingle);
  // Compares the whole trace text, up to the blank after the closing quote, so a change to the
  // wording in the client must be made here as well. The key appears in its LoggableSecret form.
  EXPECT_NE(std::find(skipped.begin(), skipped.end(),
                      "ZirkStateServer::Put: state-service call skipped, argument statekey in not "
                      "valid: '" +
                          LoggableSecret("a/b") + "' "),
            skipped.end());
}

TEST_F(StateServerTest, EmptyValueIsNeverSent) {
  std::string key;
  EXPECT_TRUE(FAILED(client_.Post(Address(), key, "", CJuxValue(), StateAttempts::kSingle, flag_)));
  EXPECT_TRUE(service_.Requests().empty());
  EXPECT_TRUE(EventIds().empty());
}

// One GET answered as scripted, single attempt.
struct GetCase {
  const char* name;
  ScriptedAnswer answer;
  bool succeeds;
  bool key_not_found;
  // Whether the failure writes a kernel event. Not all do: the rows with an empty body and the one
  // with the missing key expect none.
  bool event;
  // Searched for in the error text of failing rows; rows that succeed leave it empty and it is not
  // read.
  const char* error_part;
};

TEST_F(StateServerTest, GetReadsTheAnswerByStatusBodyAndContentType) {
  // The first body is given its length of 3, since a plain literal would end at the zero byte and
  // leave just "a". The rows for 404 show that the text must match exactly: a trailing line break
  // turns the missing key into an ordinary failure with an event. Likewise "text/html" marks an
  // error page but "text/html; charset=utf-8" does not.
  const std::vector<GetCase> cases{
      {"stored bytes", {200, std::string("a\0b", 3)}, true, false, false, ""},
      {"empty body", {200, ""}, false, false, false, "no detail reason available"},
      {"missing key", {404, "Key not found"}, false, true, false, "for statekey"},
      {"missing key with line break", {404, "Key not found\n"}, false, false, true, "'404'"},
      {"404 without body", {404, ""}, false, false, false, "no detail reason available"},
      {"error page", {200, "<html>", "text/html"}, false, false, true, "html error page ?"},
      {"charset is no error page", {200, "v", "text/html; charset=utf-8"}, true, false, false, ""},
      {"no content type", {200, "v", ""}, false, false, true, "'200'"},
      {"other status", {410, "gone"}, false, false, true, "Failed with http status code: '410'"},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Events of earlier rows are still in the log, so the row is judged by the difference.
    const std::size_t events = EventIds().size();
    service_.Script({c.answer});
    const HRESULT result =
        client_.Get(Address(), kServerGuid, value_, StateAttempts::kSingle, flag_);
    EXPECT_EQ(SUCCEEDED(result), c.succeeds);
    EXPECT_EQ(flag_, c.key_not_found);
    EXPECT_EQ(EventIds().size() - events, c.event ? 1u : 0u);
    if (c.succeeds) {
      EXPECT_EQ(value_, c.answer.body);
      // The charset row succeeds right after five failing ones, so this also shows that a success
      // clears the earlier error.
      EXPECT_TRUE(JuxLib::IsNullValue(client_.FailureError()));
    } else {
      // The second row starts with the three bytes of the first still in value_, so Get has to
      // empty it even when it fails. The body of an error page is not handed out either.
      EXPECT_EQ(value_, "");
      EXPECT_NE(ErrorText(result).find(c.error_part), std::string::npos) << ErrorText(result);
    }
  }
  EXPECT_EQ(service_.Requests().size(), cases.size()) << "single attempts are never repeated";
}

TEST_F(StateServerTest, FailedCallWritesItsKernelEvent) {
  // The GET is answered with a body, since GET answers without one fail without an event in the
  // table above. For PUT, DELETE and POST an empty 500 still writes theirs.
  service_.Script({{500, "broken"}, {500, ""}, {500, ""}, {500, ""}});
  EXPECT_TRUE(FAILED(client_.Get(Address(), kServerGuid, value_, StateAttempts::kSingle, flag_)));
  EXPECT_TRUE(FAILED(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kSingle)));
  EXPECT_TRUE(FAILED(client_.Delete(Address(), kServerGuid, StateAttempts::kSingle, flag_)));
  std::string key;
  EXPECT_TRUE(
      FAILED(client_.Post(Address(), key, "v", CJuxValue(), StateAttempts::kSingle, flag_)));

  const std::vector<nlohmann::json> records = events_.Records();
  ASSERT_EQ(records.size(), 4u);
  // Listed in the order of the calls above, not by event number, because the records are compared
  // by position.
  const std::vector<std::pair<int, const char*>> expected{
      {112, "GET"}, {114, "PUT"}, {115, "DELETE"}, {113, "POST"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(records[i]["id"], expected[i].first);
    EXPECT_EQ(records[i]["message"],
              std::string("zIrk-Stateserver Error - ") + expected[i].second + " Operation Failed.");
    EXPECT_EQ(records[i]["source"], "Quorvane Vexil OVTZIRK@1.1001");
    EXPECT_EQ(records[i]["type"], 0);
    EXPECT_EQ(records[i]["category"], 5);
    EXPECT_EQ(records[i]["details"]["errormessage"],
              JuxLib::CJuxString::GetChars(JuxRef_ErrStateService()->GetReference()));
    EXPECT_NE(records[i]["details"]["error"].get<std::string>().find("Failed with http status"),
              std::string::npos);
  }
  EXPECT_EQ(Traces(kTelemetryError).size(), 4u);
}

TEST_F(StateServerTest, MissingKeysAreNoEvents) {
  service_.Script({{404, "Key not found"}, {404, "Key not found"}, {404, "Key not found"}});
  EXPECT_TRUE(FAILED(client_.Get(Address(), kServerGuid, value_, StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(flag_);
  EXPECT_TRUE(FAILED(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kRetries)));
  // Put does not touch the flag, so it still holds true from the Get; without the reset the check
  // after Delete would pass on that old value.
  flag_ = false;
  EXPECT_TRUE(FAILED(client_.Delete(Address(), kServerGuid, StateAttempts::kRetries, flag_)));
  EXPECT_TRUE(flag_);
  EXPECT_TRUE(EventIds().empty());
  EXPECT_TRUE(Traces(kTelemetryError).empty());
  // Three calls that allow retries made three requests, so none was repeated.
  EXPECT_EQ(service_.Requests().size(), 3u);
  EXPECT_TRUE(waits_.empty());
}

// One POST answered as scripted, with retries allowed.
struct PostCase {
  const char* name;
  ScriptedAnswer answer;
  bool key_present;
  bool too_large;
  int event;  // 0: none
  // Requests this row must cause: 4 is the first attempt and three retries, 1 means that no retry
  // took place.
  std::size_t requests;
};

TEST_F(StateServerTest, PostRefusalsWithAReason) {
  // The capitals in "BODY" and the text after the colon show that the refusal is recognised
  // regardless of case and without matching the whole message.
  const std::string too_large = R"({"Message": "Request BODY too large: more than 1 MiB"})";
  const std::string present = R"({"Message": "key is already present"})";
  // Status and message decide together. The size message counts with 500 and 400 but not with 413,
  // the present message with 400 but not with 409. A recognised refusal ends after one request
  // even under 500, a status that is otherwise retried, as the rows "disk full" and "no JSON" show
  // with 4 requests.
  const std::vector<PostCase> cases{
      {"too large, 500", {500, too_large, kJson}, false, true, 119, 1},
      {"too large, 400", {400, too_large, kJson}, false, true, 119, 1},
      {"too large, 413", {413, too_large, kJson}, false, false, 113, 1},
      {"present, 400", {400, present, kJson}, true, false, 0, 1},
      {"present, 409", {409, present, kJson}, false, false, 113, 1},
      {"other message, 500", {500, R"({"Message": "disk full"})", kJson}, false, false, 113, 4},
      {"message not a string", {400, R"({"Message": 7})", kJson}, false, false, 113, 1},
      {"no JSON", {500, "key is already present"}, false, false, 113, 4},
  };
  for (const PostCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up anew in each row because the registry is reset at the end of the row; that reset also
    // lets the calls be checked as a plain count of 0 or 1.
    JuxLib::ActionRegistry::Get().Script(JuxId_ReportStateTooLarge,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    const std::size_t before = service_.Requests().size();
    // Queues exactly the answers the row should use up, so that none is left over for the next
    // row.
    for (std::size_t i = 0; i < c.requests; ++i) service_.Script({c.answer});
    const std::vector<int> events_before = EventIds();
    std::string key = "k1";
    const HRESULT result =
        client_.Post(Address(), key, "state", CJuxValue(), StateAttempts::kRetries, flag_);
    EXPECT_TRUE(FAILED(result));
    // A failed POST leaves the caller's key as it was.
    EXPECT_EQ(key, "k1");
    EXPECT_EQ(flag_, c.key_present);
    EXPECT_EQ(client_.FailedTooLarge(), c.too_large);
    EXPECT_EQ(service_.Requests().size() - before, c.requests);
    const std::vector<int> events = EventIds();
    if (c.event == 0) {
      EXPECT_EQ(events.size(), events_before.size());
    } else {
      ASSERT_EQ(events.size(), events_before.size() + 1);
      EXPECT_EQ(events.back(), c.event);
    }
    const std::vector<JuxLib::RecordedCall> calls =
        JuxLib::ActionRegistry::Get().GetCalls(JuxId_ReportStateTooLarge);
    ASSERT_EQ(calls.size(), c.too_large ? 1u : 0u);
    if (c.too_large) {
      EXPECT_EQ(JuxLib::CJuxString::GetChars(calls[0].arguments.at(0)), std::string("state"));
      // The posted value "state" has 5 bytes, the size that the text must name.
      EXPECT_NE(ErrorText(result).find("state size: 5 (bytes) exceeds the maximum"),
                std::string::npos);
    }
    JuxLib::ActionRegistry::Get().Reset();
    waits_.clear();
  }
}

TEST_F(StateServerTest, RetriesWaitAndStopAfterThree) {
  // Two plain 503 answers and one error page each cost a retry, and the fourth attempt succeeds.
  // The waits double from 600 to 1,200 and 2,400 ms, and a call that succeeds in the end writes no
  // event.
  service_.Script({{503, ""}, {503, ""}, {503, "<p>busy</p>", "text/html"}, {200, "abc"}});
  EXPECT_EQ(client_.Get(Address(), kServerGuid, value_, StateAttempts::kRetries, flag_), S_OK);
  EXPECT_EQ(value_, "abc");
  EXPECT_EQ(waits_, (std::vector<std::int64_t>{600, 1200, 2400}));
  EXPECT_TRUE(EventIds().empty());

  // The waits are cleared for the second call but the requests are not, hence the 8 below: 4
  // attempts for each call.
  waits_.clear();
  // The fifth answer must stay unused; a fourth retry would fetch "never" and turn the failure
  // into a success.
  service_.Script({{502, "a"}, {502, "b"}, {502, "c"}, {502, "d"}, {200, "never"}});
  const HRESULT result =
      client_.Get(Address(), kServerGuid, value_, StateAttempts::kRetries, flag_);
  EXPECT_TRUE(FAILED(result));
  EXPECT_EQ(waits_, (std::vector<std::int64_t>{600, 1200, 2400}));
  EXPECT_EQ(service_.Requests().size(), 8u);
  // One event for the whole call, not one for each of its four attempts.
  EXPECT_EQ(EventIds(), std::vector<int>{112});
  EXPECT_NE(ErrorText(result).find(
                "ZirkStateServer::StateServerCallImpl: Failed with http status code: '502'"),
            std::string::npos);
  const std::vector<std::string> traces = Traces(kTelemetrySingle);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "Retry# 3 after 2400 ms method: GET"),
            traces.end());
}

TEST_F(StateServerTest, OnlyTheRetryStatusesAreRetried) {
  // Five statuses need two calls, as one call retries three times at most. The first Put uses 408,
  // 500, 502 and 200, the second 503, 504 and 200, and the second starts again at a wait of 600
  // ms.
  service_.Script(
      {{408, "x"}, {500, "x"}, {502, "x"}, {200, ""}, {503, "x"}, {504, "x"}, {200, ""}});
  EXPECT_EQ(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kRetries), S_OK);
  EXPECT_EQ(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kRetries), S_OK);
  EXPECT_EQ(waits_, (std::vector<std::int64_t>{600, 1200, 2400, 600, 1200}));
  waits_.clear();
  service_.Script({{501, "x"}});
  EXPECT_TRUE(FAILED(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kRetries)));
  EXPECT_TRUE(waits_.empty());
  // 503 would be retried under kRetries, as above; with kSingle the same status ends the call at
  // once.
  service_.Script({{503, "x"}});
  EXPECT_TRUE(FAILED(client_.Put(Address(), kServerGuid, CJuxValue(), StateAttempts::kSingle)));
  EXPECT_TRUE(waits_.empty());
}

TEST_F(StateServerTest, PostWithoutReasonIsRetriedWithoutText) {
  // Four answers cover the first attempt and three retries. With no body in any of them the error
  // text falls back to its fixed phrase.
  service_.Script({{503, ""}, {503, ""}, {503, ""}, {503, ""}});
  std::string key;
  const HRESULT result =
      client_.Post(Address(), key, "state", CJuxValue(), StateAttempts::kRetries, flag_);
  EXPECT_TRUE(FAILED(result));
  EXPECT_EQ(waits_, (std::vector<std::int64_t>{600, 1200, 2400}));
  EXPECT_NE(ErrorText(result).find("no detail reason available"), std::string::npos);
}

TEST_F(StateServerTest, TransportFailureIsNotRetried) {
  // Nothing answers at this address, so there is no HTTP status: the text reads "Failed with
  // error: " instead of naming a status code. The kernel event is written all the same.
  const std::string closed = ClosedServiceAddress();
  const HRESULT result = client_.Get(closed, kServerGuid, value_, StateAttempts::kRetries, flag_);
  EXPECT_TRUE(FAILED(result));
  EXPECT_TRUE(waits_.empty());
  EXPECT_EQ(EventIds(), std::vector<int>{112});
  EXPECT_NE(ErrorText(result).find("StateServerCallImpl: Failed with error: "), std::string::npos);
}

TEST_F(StateServerTest, ServiceKeysOutsideTheAlphabetAreRefused) {
  // The answer is a success by its status, but the key in it fails the check that callers' keys
  // have to pass. Unlike a bad key from the caller, which skips the call silently, this writes the
  // event of POST, and the key stays empty.
  service_.Script({{200, "a/b"}});
  std::string key;
  EXPECT_TRUE(
      FAILED(client_.Post(Address(), key, "state", CJuxValue(), StateAttempts::kSingle, flag_)));
  EXPECT_EQ(key, "");
  EXPECT_EQ(EventIds(), std::vector<int>{113});
}

TEST_F(StateServerTest, TokenAndTelemetryContextTravelInHeaders) {
  // Must come before the client below is built, since the token is made in the constructor; the
  // fixture's client_ already exists without one.
  LogInWithToken(std::string(40, 'k'));
  Apm::APMCreateContext(7);
  ApmContext context{};
  // Keeps a copy of the context, so that the header can be compared with the same bytes in Base64.
  ASSERT_NE(Apm::APMGetContext(&context), 0);
  ZirkStateServer client("with token", transaction_);
  service_.Script({{200, "v"}});
  ASSERT_EQ(client.Get(Address(), kServerGuid, value_, StateAttempts::kSingle, flag_), S_OK);

  const RecordedRequest request = service_.Requests().at(0);
  const std::optional<std::string> header = request.Header("Authentication");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->rfind("Bearer ", 0), 0u);
  // Two dots separate the three parts of a signed web token: header, payload and signature.
  EXPECT_EQ(std::count(header->begin(), header->end(), '.'), 2) << *header;
  EXPECT_FALSE(request.Header("Authorization"));
  EXPECT_EQ(request.Header("x-apm-telemetry-context"),
            WytGuiBase::Binary2B64Str(context.bytes, sizeof(context.bytes)));

  bool begun = false;
  for (const nlohmann::json& line : journal_.Lines("APMEventStr")) {
    // Event, kind and text must match within one journal line; a label found in some other event
    // does not count.
    begun = begun || (line["event"] == kEventZirkStateserverGet && line["kind"] == 1 &&
                      line["text"] == "with token");
  }
  EXPECT_TRUE(begun) << "the begin event carries the label";
}

// A token that cannot be issued (here: the key is too short) fails every
// call without sending it, rather than sending it without the token.
TEST_F(StateServerTest, NoCallGoesOutWithoutItsToken) {
  // 31 characters are too few, while the 40 of the test above are enough. The login itself goes
  // through, and the failure shows up in the calls.
  LogInWithToken(std::string(31, 'k'));
  ZirkStateServer client("without token", transaction_);
  std::string key;
  // Apart from the token nothing stands in the way of these calls: the keys are valid or left to
  // the service, and the value is not empty.
  const HRESULT results[] = {
      client.Post(Address(), key, "state", CJuxValue(), StateAttempts::kRetries, flag_),
      client.Get(Address(), kServerGuid, value_, StateAttempts::kRetries, flag_),
      client.Put(Address(), kServerGuid, Seconds(60), StateAttempts::kRetries),
      client.Delete(Address(), kServerGuid, StateAttempts::kRetries, flag_),
  };
  for (const HRESULT result : results) {
    EXPECT_TRUE(FAILED(result));
    EXPECT_NE(ErrorText(result).find("the bearer token could not be issued"), std::string::npos)
        << ErrorText(result);
  }
  EXPECT_TRUE(service_.Requests().empty());
  EXPECT_TRUE(waits_.empty()) << "a skipped call is not retried";
  EXPECT_TRUE(client.FailureError() == *JuxRef_ErrStateService());
}

TEST_F(StateServerTest, StateValuesAndKeysNeverReachTracesOrEvents) {
  const std::string value = "SECRET-STATE-VALUE";
  const std::string key = "SECRETKEY";
  // The four answers lead through a success, a missing key, a refusal for size and an ordinary
  // failure, so the text searched below comes from different paths. The first answer returns the
  // key itself, which puts it into the client's hands as a service key too.
  service_.Script({{200, key},
                   {404, "Key not found"},
                   {500, R"({"Message": "request body too large"})", kJson},
                   {500, "oops"}});
  std::string stored;
  ASSERT_EQ(client_.Post(Address(), stored, value, CJuxValue(), StateAttempts::kSingle, flag_),
            S_OK);
  // The failures are the point: their traces and events are read below.
  DropResult("a GET of a missing key",
             client_.Get(Address(), key, value_, StateAttempts::kSingle, flag_));
  stored = key;
  DropResult("a POST too large",
             client_.Post(Address(), stored, value, CJuxValue(), StateAttempts::kSingle, flag_));
  DropResult("a DELETE that fails", client_.Delete(Address(), key, StateAttempts::kSingle, flag_));

  // Journal lines and event records are joined into one text, so a single search covers both.
  std::string everything;
  for (const nlohmann::json& line : journal_.Lines()) everything += line.dump();
  for (const nlohmann::json& record : events_.Records()) everything += record.dump();
  // Without any text the two searches for the secrets would pass without proving anything.
  ASSERT_FALSE(everything.empty());
  EXPECT_EQ(everything.find(value), std::string::npos);
  EXPECT_EQ(everything.find(key), std::string::npos);
  // Shows that the key was written in its LoggableSecret form, so the searches above ran over text
  // that does refer to it.
  EXPECT_NE(everything.find(LoggableSecret(key)), std::string::npos);
}

}  // namespace
