/*
 * Runs an HTTP server on the loopback address inside the test process, records the requests and
 * answers them from a script. libmicrohttpd calls Answer several times for one request, so a
 * RecordedRequest on the heap collects the parts between the calls and Completed frees it. When
 * the body is complete, Answer passes the record to Next, which stores it and picks the answer.
 * Next runs on the server's thread while the test calls Script and Requests, so all three take the
 * same mutex.
 */
#include "appstate/testing/scriptedstateservice.h"

#include "statesvc/testing/stateserviceprocess.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which a plain char above 127 can have,
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

MHD_Result CollectHeader(void* request, MHD_ValueKind, const char* name, const char* value) {
  static_cast<RecordedRequest*>(request)->headers.emplace_back(name, value ? value : "");
  return MHD_YES;
}

// Leaves the path as it arrived.
size_t KeepEscapes(void*, MHD_Connection*, char* text) { return std::string_view(text).size(); }

MHD_Result Answer(void* self, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* upload, size_t* upload_size, void** state) {
  // The first call for a request brings the headers but no body. Returning without a queued
  // response lets the library go on to the body.
  if (*state == nullptr) {
    auto* request = new RecordedRequest{method, url, {}, {}};
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &CollectHeader, request);
    *state = request;
    return MHD_YES;
  }
  auto* request = static_cast<RecordedRequest*>(*state);
  // The body can arrive in several pieces. Setting the size to zero reports the piece as consumed;
  // a later call with size zero marks the end of the request.
  if (*upload_size != 0) {
    request->body.append(upload, *upload_size);
    *upload_size = 0;
    return MHD_YES;
  }
  const ScriptedAnswer answer = static_cast<ScriptedStateService*>(self)->Next(*request);
  // The library must copy the body, because `answer` is gone before the response is sent.
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!answer.content_type.empty()) {
    MHD_add_response_header(response, "Content-Type", answer.content_type.c_str());
  }
  const MHD_Result result = MHD_queue_response(connection, answer.status, response);
  // Gives up this function's reference only; the queued response holds its own.
  MHD_destroy_response(response);
  return result;
}

void Completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
  // Also runs when a connection breaks off early; deleting a null state does nothing.
  delete static_cast<RecordedRequest*>(*state);
}

// The loopback address with a port that the system picks.
sockaddr_in LoopbackAnyPort() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsNoCase(key, name)) return value;
  }
  return std::nullopt;
}

ScriptedStateService::ScriptedStateService() {
  sockaddr_in address = LoopbackAnyPort();
  // The socket address option takes the place of the port argument, so the real port is read back
  // afterwards. If the start fails, port_ stays 0 and Running() is false.
  daemon_ = MHD_start_daemon(MHD_USE_INTERNAL_POLLING_THREAD, 0, nullptr, nullptr, &Answer, this,
                             MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_NOTIFY_COMPLETED,
                             &Completed, nullptr, MHD_OPTION_UNESCAPE_CALLBACK, &KeepEscapes,
                             nullptr, MHD_OPTION_END);
  if (daemon_ != nullptr) port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
}

ScriptedStateService::~ScriptedStateService() {
  // Stopping ends the polling thread before the members it uses are destroyed.
  if (daemon_ != nullptr) MHD_stop_daemon(daemon_);
}

std::string ScriptedStateService::Address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/stateserver";
}

void ScriptedStateService::Script(std::vector<ScriptedAnswer> answers) {
  std::lock_guard lock(mutex_);
  script_.insert(script_.end(), answers.begin(), answers.end());
}

std::vector<RecordedRequest> ScriptedStateService::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

ScriptedAnswer ScriptedStateService::Next(RecordedRequest request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
  // next_ does not move here, so answers appended later are still served. With two scripted
  // answers the third request gets 599, and an answer added after that goes to the fourth.
  if (next_ >= script_.size()) return ScriptedAnswer{kUnscriptedStatus, "not scripted"};
  return script_[next_++];
}

std::string ClosedServiceAddress() {
  return "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/stateserver";
}
