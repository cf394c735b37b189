/*
 * Talks HTTP to the state service to fetch, store, renew, delete or take a state entry. Each
 * public method checks its arguments, builds a StateCall for that one operation and either runs it
 * or marks it skipped. StateCall repeats attempts while the last one asked for a retry, collecting
 * the error text and flags that Finish turns into traces, an engine event and the result code. The
 * bearer token is issued once in the constructor and shared by the calls of the object, and
 * failure_error_ holds the outcome of the latest call.
 */
#include "appstate/stateserver.h"

#include "appstate/statekey.h"
#include "appstate/webtoken.h"
#include "h/apmloader.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/loggable.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "language/expressions/evaluationreport.h"
#include "wytgui/base64.h"
#include "wytgui/kvmap.h"
#include "wytgui/valjson.h"
#include "wythttpcli/httpclient.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using WytOssHttpCli::HttpClient;

// Time-outs of every request in seconds: resolve, connect, send, receive.
constexpr long kResolveSeconds = 0;
// SetupRequest multiplies these by 1000, so connecting may take 60000 ms and sending or receiving
// 30000 ms. They hold for one attempt, not for the whole call with its retries.
constexpr long kConnectSeconds = 60;
constexpr long kSendSeconds = 30;
constexpr long kReceiveSeconds = 30;

// Three retries make at most four attempts. The wait doubles each time, 600, 1200 and 2400 ms, so
// a call can spend 4200 ms in waiting alone.
constexpr unsigned kMaxRetries = 3;
constexpr unsigned kFirstWaitMs = 600;

// Compared with the whole body exactly as sent, whereas the two texts below are compared with a
// lower-cased prefix and so must stay in lower case.
constexpr std::string_view kKeyNotFound = "Key not found";
constexpr std::string_view kKeyPresent = "key is already present";
constexpr std::string_view kTooLarge = "request body too large";
// Both kKeyPresent and kTooLarge are 22 characters long. A new refusal text of another length
// would not match the cut prefix unless this changes too.
constexpr std::size_t kMessagePrefix = 22;
// How much of an answer's body a failure text quotes.
constexpr std::size_t kNotFoundQuote = 150;
constexpr std::size_t kTooLargeQuote = 120;

// Replaces the real wait on this thread while a ScopedStateRetrySleep is alive; calls on other
// threads still sleep.
thread_local StateRetrySleep* retry_sleep = nullptr;

void Trace(std::uint8_t level, std::uint8_t kind, const std::string& text) {
  GetEngineTelemetryModule().SendText(kEventZirkStateserver, level, kind, text.c_str());
}

void TraceRequest(const std::string& text) { Trace(kTelemetryLevelState, kTelemetrySingle, text); }

// Statuses that may pass on their own: request time-out, internal error and the gateway or
// availability failures. Others, such as 403 or 501, are final at the first attempt.
bool AllowsRetry(long status) {
  return status == 408 || status == 500 || status == 502 || status == 503 || status == 504;
}

bool IsSuccess(long status) { return status >= 200 && status <= 299; }

std::string ValidityText(const JuxLib::CJuxValue& validity) {
  return JuxLib::HasValue(validity) ? std::to_string(validity.ToInteger())
                                    : std::to_string(kDefaultStateValiditySeconds);
}

// The "Content-Type" of the answer; a missing header counts as unreadable.
HRESULT ReadContentType(const HttpClient& http, std::string& content_type) {
  const HRESULT hr = http.GetResponseHeader("Content-Type", content_type);
  // A success code other than S_OK is turned into E_FAIL, because Exchange tests with SUCCEEDED
  // and would otherwise go on without a content type.
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

std::string Quote(std::string_view text, std::size_t limit) {
  // Keeps failure texts short: with a limit of 150, a body of 400 characters is cut to its first
  // 150 and "..." is added.
  return text.size() >= limit ? fmt::format("{}...", text.substr(0, limit)) : std::string(text);
}

// The first characters of the "Message" member of a JSON object, lower-cased;
// empty when the text is no such object.
std::string ReadMessagePrefix(std::string_view body) {
  WytGuiBase::Val parsed;
  WytGuiBase::AnsiStr error;
  if (!WytGuiBase::JSON2Val(body, parsed, error) || parsed.GetTag() != WytGuiBase::Val::kMap) {
    return {};
  }
  const WytGuiBase::Val* message = parsed.ToMap().Find("Message");
  if (message == nullptr || message->GetTag() != WytGuiBase::Val::kString) return {};
  // A message such as "Request body too large (max 5 MB)" is reduced to "request body too large",
  // so whatever the service adds behind the known words does not matter. A shorter message is kept
  // whole.
  std::string prefix(message->ToAnsiStr().View().substr(0, kMessagePrefix));
  std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return prefix;
}

const char* MethodOfEvent(DWORD event) {
  switch (event) {
    case kStateServiceGetFailed:
      return "GET";
    case kStateServicePostFailed:
    // Only a refused POST sets too_large_, so this event belongs to the same method.
    case kStateServiceTooLarge:
      return "POST";
    case kStateServicePutFailed:
      return "PUT";
    case kStateServiceDeleteFailed:
      return "DELETE";
    default:
      return "";
  }
}

const JuxLib::CJuxObject& ErrorOfEvent(DWORD event) {
  return event == kStateServiceTooLarge ? *JuxRef_ErrStateTooLarge() : *JuxRef_ErrStateService();
}

// Writes the engine event for a failed call. The details carry the formatted error text and the
// reference of the error object; a failure to add either is dropped, so that the event is still
// written.
void ReportStateServerError(DWORD event, const std::string& text) {
  const JuxLib::CJuxObject& error = ErrorOfEvent(event);
  const HRESULT code = JuxLib::CJuxResult().SetError(error, text);
  JuxLib::CJuxDictionary details = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("setting error of the event's details",
             details.SetEntryValue("error", JuxLib::CJuxResult::GetResultString(code)));
  DropResult("setting errormessage of the event's details",
             details.SetEntryValue("errormessage", error.GetReference()));
  ReportEngineEvent(
      event, fmt::format("zIrk-Stateserver Error - {} Operation Failed.", MethodOfEvent(event)),
      details);
}

void Sleep(std::chrono::milliseconds wait) {
  if (retry_sleep != nullptr) {
    (*retry_sleep)(wait);
  } else {
    std::this_thread::sleep_for(wait);
  }
}

// Prepares one attempt from scratch, since NextAttempt clears the client between attempts. After
// the first failing step the remaining ones are passed over and its code is returned.
HRESULT SetupRequest(HttpClient& http, const std::string& token, const char* method,
                     const std::string& url, bool send_validity, const JuxLib::CJuxValue& validity,
                     bool take) {
  HRESULT hr = http.Init(WytOssHttpCli::kHttpClientSynchronous);
  // With redirects off, a 3xx answer reaches the caller as a plain status, which is neither a
  // success nor one that AllowsRetry accepts.
  if (SUCCEEDED(hr)) hr = http.SetOption(WytOssHttpCli::kOptionFollowRedirects, false);
  if (SUCCEEDED(hr)) hr = http.SetOption(WytOssHttpCli::kOptionUseProxy, false);
  if (SUCCEEDED(hr)) hr = http.Open(method, url, false);
  if (SUCCEEDED(hr)) {
    hr = http.SetTimeouts(kResolveSeconds * 1000, kConnectSeconds * 1000, kSendSeconds * 1000,
                          kReceiveSeconds * 1000);
  }
  if (SUCCEEDED(hr) && std::string_view(method) == "POST") {
    hr = http.SetRequestHeader("Content-Type", "application/octet-stream");
  }
  if (SUCCEEDED(hr) && !token.empty()) {
    hr = http.SetRequestHeader("Authentication", "Bearer " + token);
  }
  if (SUCCEEDED(hr) && send_validity) {
    hr = http.SetRequestHeader("x-valid-secs", ValidityText(validity));
  }
  // Turns a DELETE into a take, where the answer's body is the removed value.
  if (SUCCEEDED(hr) && take) hr = http.SetRequestHeader("x-take", "1");
  ApmContext context{};
  // The context header is optional: without an active context the request goes out without it.
  if (SUCCEEDED(hr) && Apm::APMGetContext(&context) != 0) {
    hr = http.SetRequestHeader("x-apm-telemetry-context",
                               WytGuiBase::Binary2B64Str(context.bytes, sizeof(context.bytes)));
  }
  return hr;
}

// One public call across its attempts.
class StateCall {
 public:
  // A token that could not be issued skips the call: sent without it, the
  // call would only be refused by the service.
  StateCall(const std::string& token, HRESULT token_status, const char* method, DWORD event,
            StateAttempts attempts)
      : token_(token),
        method_(method),
        event_(event),
        retries_allowed_(attempts == StateAttempts::kRetries) {
    // Decided before any argument check, so a missing token stays the reported reason even if the
    // key is invalid as well.
    if (FAILED(token_status)) {
      Skip(
          fmt::format("ZirkStateServer: state-service call skipped, the bearer token could not be "
                      "issued (0x{:08x})",
                      static_cast<std::uint32_t>(token_status)));
    }
  }

  // A call that sends nothing; its text (the first reason) is only traced.
  void Skip(std::string text) {
    // The first reason wins; a later Skip leaves the text alone.
    if (skipped_) return;
    skipped_ = true;
    error_ = std::move(text);
  }

  // Attempts of GET, PUT or DELETE until one succeeds or none may follow.
  void RunCall(const std::string& url, std::string_view key, std::string* value, bool send_validity,
               const JuxLib::CJuxValue& validity) {
    // A skipped call keeps succeeded_ false, so Finish still returns an error for it.
    if (skipped_) return;
    const std::string suffix = fmt::format(" method: {}", method_);
    // The body runs at least once, and NextAttempt both decides on the next round and waits for
    // it.
    do {
      succeeded_ = CallAttempt(url, key, value, send_validity, validity);
    } while (NextAttempt(suffix));
  }

  // Attempts of POST; `key` receives the key that the service answers.
  void RunPost(const std::string& url, std::string_view value, const JuxLib::CJuxValue& validity,
               const JuxLib::CJuxTransaction& transaction, std::string& key) {
    if (skipped_) return;
    do {
      succeeded_ = PostAttempt(url, value, validity, transaction, key);
    } while (NextAttempt(""));
  }

  // The DELETE answers the removed value.
  void AskTake() { take_ = true; }

  bool KeyFlag() const { return key_flag_; }

  // Traces and reports the outcome; the result code of the call, with
  // `failure_error` the kernel error it set (blank after a success).
  HRESULT Finish(JuxLib::CJuxObject& failure_error) {
    // Too large replaces the event of the method, which changes the event written as well as the
    // error object returned.
    const DWORD event = too_large_ ? kStateServiceTooLarge : event_;
    if (!error_.empty()) {
      // A key that is missing or already present is an answer callers handle through the flag, and
      // a skipped call never reached the service. Both are traced at operation level and write no
      // engine event.
      if (key_flag_ || skipped_) {
        Trace(kTelemetryLevelOperation, kTelemetrySingle, error_);
      } else {
        Trace(kTelemetryLevelState, kTelemetryError, error_);
        ReportStateServerError(event, error_);
      }
    }
    if (succeeded_) {
      // Blanks the error of an earlier call, which FailedTooLarge would otherwise still see.
      failure_error = JuxLib::CJuxObject();
      return S_OK;
    }
    failure_error = ErrorOfEvent(event);
    // An attempt can fail without leaving a text, for example a GET with an empty body. Nothing is
    // traced or reported above in that case, and the error gets this general reason.
    return JuxLib::CJuxResult().SetError(
        failure_error, error_.empty() ? std::string("no detail reason available") : error_);
  }

 private:
  std::string TransportError(std::string_view where) const {
    // The client's own message comes first. It can be empty, as when the exchange worked but a
    // header was missing, and then the status is the best information left.
    const std::string& message = http_.GetLastErrorMessage();
    return message.empty()
               ? StatusError(where)
               : fmt::format("ZirkStateServer::{}: Failed with error: {}", where, message);
  }

  std::string StatusError(std::string_view where) const {
    return fmt::format("ZirkStateServer::{}: Failed with http status code: '{}'", where, status_);
  }

  // Retries need both the caller's consent and a status that may pass. Attempts that do not get
  // here keep the false set by Exchange, unless they set retry_ themselves.
  void AskRetry(long status) { retry_ = retries_allowed_ && AllowsRetry(status); }

  // Sends the request and reads status and "Content-Type"; a failure is one
  // of the transport.
  HRESULT Exchange(const std::string& url, bool send_validity, const JuxLib::CJuxValue& validity,
                   std::string_view body, std::string& content_type) {
    // Cleared first, so that a wish left from the previous attempt cannot repeat this one.
    // Transport failures return with it false and are therefore not retried.
    retry_ = false;
    HRESULT hr = SetupRequest(http_, token_, method_, url, send_validity, validity, take_);
    // Only POST passes a body, and Post skips empty values, so an empty body here means a method
    // without one.
    if (SUCCEEDED(hr)) hr = body.empty() ? http_.Send() : http_.Send(body);
    if (SUCCEEDED(hr)) hr = http_.GetStatus(status_);
    if (SUCCEEDED(hr)) TraceRequest(fmt::format("Received HTTP status code: {}", status_));
    if (SUCCEEDED(hr)) hr = ReadContentType(http_, content_type);
    return hr;
  }

  bool CallAttempt(const std::string& url, std::string_view key, std::string* value,
                   bool send_validity, const JuxLib::CJuxValue& validity) {
    constexpr std::string_view kWhere = "StateServerCallImpl";
    // The key gives access to a stored state, so it goes through LoggableSecret before it reaches
    // the trace.
    TraceRequest(
        fmt::format("Send Request - METHOD: {} state key: '{}'", method_, LoggableSecret(key)));
    std::string content_type;
    if (FAILED(Exchange(url, send_validity, validity, {}, content_type))) {
      error_ = TransportError(kWhere);
      return false;
    }
    // An HTML page does not come from the service's own protocol, whatever its status. It is
    // tested before the status so that a page sent with 200 is not stored as a value, and it may
    // be retried even where AllowsRetry would refuse.
    if (content_type == "text/html") {
      error_ = fmt::format(
          "ZirkStateServer::{}: Received Response-Header: content-type='{}', html error page ?",
          kWhere, content_type);
      retry_ = retries_allowed_;
      return false;
    }
    // PUT and a plain DELETE pass no value and succeed on the status alone; GET and take also need
    // a body that can be read.
    if (IsSuccess(status_)) return value == nullptr || ReadValue(*value);
    if (status_ == 404) {
      ReadNotFound(kWhere, key);
      return false;
    }
    error_ = StatusError(kWhere);
    AskRetry(status_);
    return false;
  }

  bool ReadValue(std::string& value) {
    std::vector<BYTE> bytes;
    // An empty body counts as a failure, so a successful read always yields a non-empty value. No
    // error text is set here.
    if (FAILED(http_.GetResponse(bytes)) || bytes.empty()) return false;
    value.assign(bytes.begin(), bytes.end());
    return true;
  }

  void ReadNotFound(std::string_view where, std::string_view key) {
    std::vector<BYTE> bytes;
    // Without the body it cannot be told whether the key or the resource is missing, so key_flag_
    // stays false and only the status is given.
    if (FAILED(http_.GetResponse(bytes))) {
      error_ = StatusError(where);
      return;
    }
    if (bytes.empty()) return;
    const std::string body(bytes.begin(), bytes.end());
    // A 404 alone does not prove that the key is unknown; only this exact body does. With any
    // other body the call is reported as an ordinary failure.
    key_flag_ = body == kKeyNotFound;
    error_ = fmt::format(
        "ZirkStateServer::{}: Received http status code: '{}' for statekey: '{}' and "
        "responsetext: '{}'",
        where, status_, LoggableSecret(key), Quote(body, kNotFoundQuote));
  }

  bool PostAttempt(const std::string& url, std::string_view value,
                   const JuxLib::CJuxValue& validity, const JuxLib::CJuxTransaction& transaction,
                   std::string& key) {
    constexpr std::string_view kWhere = "StateServerPostImpl";
    // Traces the size of the value and not its content.
    TraceRequest(fmt::format("Send Request - METHOD: POST '{}' (bytes)", value.size()));
    std::string content_type;
    std::string text;
    HRESULT hr = Exchange(url, true, validity, value, content_type);
    // The body is read for every status, since it holds the key after a success and the reason
    // after a refusal. A failed read counts as a transport failure and is not retried.
    if (SUCCEEDED(hr)) hr = http_.GetResponseText(text);
    if (FAILED(hr)) {
      error_ = TransportError(kWhere);
      return false;
    }
    if (content_type == "text/html") {
      error_ = fmt::format(
          "ZirkStateServer::{}: Failed with http status code: '{}' Received Response-Header: "
          "content-type='{}', html error page ?",
          kWhere, status_, content_type);
      retry_ = retries_allowed_;
      return false;
    }
    if (IsSuccess(status_)) return TakeKey(text, key);
    if (text.empty()) {
      // Nothing to quote: a failure that may be retried leaves no text, even
      // on the last attempt.
      AskRetry(status_);
      if (!retry_) error_ = StatusError(kWhere);
      return false;
    }
    // A recognised refusal is final. For example, a 500 with "Key is already present" is not sent
    // again, although 500 by itself allows a retry.
    const bool recognised = ReadRefusal(text, value, transaction);
    // ReadRefusal has already written the fuller text with the size for a state that is too large;
    // the status text would overwrite it.
    if (!too_large_) error_ = StatusError(kWhere);
    if (!recognised) AskRetry(status_);
    return false;
  }

  // The key the service answered; one that could not come back through a
  // page is refused.
  bool TakeKey(const std::string& text, std::string& key) {
    // The key later returns inside a token and has to pass the same check then, so an unusable one
    // is refused here instead of failing at the next request. The caller's key stays unchanged.
    if (!IsValidStateKey(text)) {
      error_ = fmt::format(
          "ZirkStateServer::StateServerPostImpl: the service answered a key that is not valid: "
          "'{}'",
          LoggableSecret(text));
      return false;
    }
    key = text;
    TraceRequest(fmt::format("Received state key: '{}'", LoggableSecret(key)));
    return true;
  }

  // A refusal with a reason (400 or 500 and a "Message"): true when it is
  // one the callers know.
  bool ReadRefusal(const std::string& text, std::string_view value,
                   const JuxLib::CJuxTransaction& transaction) {
    if (status_ != 400 && status_ != 500) return false;
    const std::string message = ReadMessagePrefix(text);
    // Sets no text of its own; PostAttempt adds the status text, and the flag makes Finish trace
    // it without an event.
    if (message == kKeyPresent) {
      key_flag_ = true;
      return true;
    }
    if (message != kTooLarge) return false;
    // Hands the refused value to the application's handler together with the current user and the
    // transaction, before the error text is built.
    ObjectCallAction_ReportStateTooLarge(
        JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
        JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(std::string(value))));
    error_ = fmt::format(
        "State could not be processed, state size: {} (bytes) exceeds the maximum. "
        "Responsetext='{}'",
        value.size(), std::string_view(text).substr(0, kTooLargeQuote));
    too_large_ = true;
    return true;
  }

  // After an attempt: true when another follows, after its wait.
  bool NextAttempt(std::string_view trace_suffix) {
    // Ends the loop after a success, a final failure or the third retry. The flags and text of the
    // last attempt stay in place for Finish.
    if (!retry_ || retry_count_ >= kMaxRetries) {
      retry_ = false;
      return false;
    }
    // Drops the old exchange and its error text, so that a success after a retry reaches Finish
    // without an error to report.
    http_.Clear();
    error_.clear();
    // Shifted by the count before it is raised: retry 1 waits 600 ms, retry 2 waits 600 << 1 =
    // 1200 ms and retry 3 waits 2400 ms.
    const unsigned wait = kFirstWaitMs << retry_count_;
    ++retry_count_;
    TraceRequest(fmt::format("Retry# {} after {} ms{}", retry_count_, wait, trace_suffix));
    Sleep(std::chrono::milliseconds(wait));
    return true;
  }

  // A reference to the token of the ZirkStateServer, which must outlive the call; here each
  // StateCall is a local of one of its methods.
  const std::string& token_;
  const char* method_;
  DWORD event_;
  bool retries_allowed_;
  HttpClient http_;
  // Empty means that there is nothing to trace or report, not that the call succeeded; succeeded_
  // tells that.
  std::string error_;
  long status_ = 0;
  // Counts retries over the whole call and is never reset, so a StateCall serves one operation
  // only.
  unsigned retry_count_ = 0;
  bool retry_ = false;
  bool key_flag_ = false;  // not found (GET, PUT, DELETE) or present (POST)
  bool too_large_ = false;
  bool take_ = false;
  bool skipped_ = false;
  bool succeeded_ = false;
};

std::string SkippedKeyText(std::string_view operation, std::string_view key) {
  return fmt::format(
      "ZirkStateServer::{}: state-service call skipped, argument statekey in not valid: '{}'{}",
      operation, LoggableSecret(key), operation == "Get" ? "" : " ");
}

// Runs `call` (a GET, or a take) for the value under `key`.
HRESULT ReadValue(StateCall& call, std::string_view operation, std::string_view address,
                  std::string_view key, std::string& value, bool& key_not_found,
                  JuxLib::CJuxObject& failure_error) {
  // Cleared before the key is checked, so a failed or skipped read never leaves an older value
  // with the caller.
  value.clear();
  if (IsValidStateKey(key)) {
    call.RunCall(StateEntryUrl(address, key), key, &value, false, JuxLib::CJuxValue());
  } else {
    call.Skip(SkippedKeyText(operation, key));
  }
  key_not_found = call.KeyFlag();
  return call.Finish(failure_error);
}

}  // namespace

// The token is built once, as a side effect of initializing token_status_, so token_ has to be
// declared before it. A failure is not raised here but skips each later call.
ZirkStateServer::ZirkStateServer(std::string label, const JuxLib::CJuxTransaction& transaction)
    : label_(std::move(label)),
      token_status_(BuildWebToken(transaction, token_)),
      transaction_(transaction) {}

ZirkStateServer::~ZirkStateServer() = default;

// Speaks of the latest call only, since Finish overwrites failure_error_ each time.
bool ZirkStateServer::FailedTooLarge() const {
  return JuxLib::HasValue(failure_error_) && failure_error_ == *JuxRef_ErrStateTooLarge();
}

HRESULT ZirkStateServer::Get(std::string_view address, std::string_view key, std::string& value,
                             StateAttempts attempts, bool& key_not_found) {
  TimedEvent timed = TimeEngineOperation<kEventZirkStateserverGet>();
  timed.BeginText(label_.c_str());
  StateCall call(token_, token_status_, "GET", kStateServiceGetFailed, attempts);
  return ReadValue(call, "Get", address, key, value, key_not_found, failure_error_);
}

HRESULT ZirkStateServer::Post(std::string_view address, std::string& key, std::string_view value,
                              const JuxLib::CJuxValue& validity, StateAttempts attempts,
                              bool& key_present) {
  TimedEvent timed = TimeEngineOperation<kEventZirkStateserverPost>();
  timed.BeginText(label_.c_str());
  StateCall call(token_, token_status_, "POST", kStateServicePostFailed, attempts);
  if (value.empty()) {
    call.Skip(
        "ZirkStateServer::Post: state-service call skipped, argument statevalue in not valid");
  } else if (!key.empty() && !IsValidStateKey(key)) {
    call.Skip(SkippedKeyText("Post", key));
  } else {
    // The URL is built before the call starts, so it keeps the old key while `key` receives the
    // answered one.
    call.RunPost(key.empty() ? std::string(address) : StateEntryUrl(address, key), value, validity,
                 transaction_, key);
  }
  key_present = call.KeyFlag();
  return call.Finish(failure_error_);
}

HRESULT ZirkStateServer::Put(std::string_view address, std::string_view key,
                             const JuxLib::CJuxValue& validity, StateAttempts attempts) {
  TimedEvent timed = TimeEngineOperation<kEventZirkStateserverPut>();
  timed.BeginText(label_.c_str());
  StateCall call(token_, token_status_, "PUT", kStateServicePutFailed, attempts);
  if (IsValidStateKey(key)) {
    // Sends no body, only the validity header, and ignores the body of a successful answer.
    call.RunCall(StateEntryUrl(address, key), key, nullptr, true, validity);
  } else {
    call.Skip(SkippedKeyText("Put", key));
  }
  return call.Finish(failure_error_);
}

HRESULT ZirkStateServer::Delete(std::string_view address, std::string_view key,
                                StateAttempts attempts, bool& key_not_found) {
  TimedEvent timed = TimeEngineOperation<kEventZirkStateserverDelete>();
  timed.BeginText(label_.c_str());
  StateCall call(token_, token_status_, "DELETE", kStateServiceDeleteFailed, attempts);
  if (IsValidStateKey(key)) {
    // Without AskTake the removed value is not requested, and no validity is sent.
    call.RunCall(StateEntryUrl(address, key), key, nullptr, false, JuxLib::CJuxValue());
  } else {
    call.Skip(SkippedKeyText("Delete", key));
  }
  key_not_found = call.KeyFlag();
  return call.Finish(failure_error_);
}

HRESULT ZirkStateServer::Take(std::string_view address, std::string_view key, std::string& value,
                              StateAttempts attempts, bool& key_not_found) {
  TimedEvent timed = TimeEngineOperation<kEventZirkStateserverDelete>();
  timed.BeginText(label_.c_str());
  // Shares the method and event number of Delete, so a failed take is reported as a failed DELETE.
  StateCall call(token_, token_status_, "DELETE", kStateServiceDeleteFailed, attempts);
  // Has to come before the call runs, because the header is set while each request is prepared.
  call.AskTake();
  return ReadValue(call, "Take", address, key, value, key_not_found, failure_error_);
}

ScopedStateRetrySleep::ScopedStateRetrySleep(StateRetrySleep sleep)
    : sleep_(std::move(sleep)), previous_(retry_sleep) {
  // Points into this object, which must stay in place while it is active. The previous pointer is
  // kept so that scopes can be nested.
  retry_sleep = &sleep_;
}

// Restores the outer scope, so nested objects must end in reverse order and on the thread that
// made them.
ScopedStateRetrySleep::~ScopedStateRetrySleep() { retry_sleep = previous_; }
