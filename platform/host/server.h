// Server: the HTTP/1.1 listener of ovthost. Each request head is checked
// (framing, Host) before anything acts on it; its body is gathered whole
// within the body budget (in memory, or in a temporary file when long) up to
// the limit (larger ones are answered 413); then it is turned into a
// HostRequest, handed to the request handler on a thread of the pool, and
// answered with what the handler wrote (after a while, when the handler
// holds the answer: the connection is parked meanwhile). Connections are
// held as the platform's ConnectionPolicy says.
#pragma once

#include "connections/connectionpolicy.h"
#include "host/allowedhosts.h"
#include "host/bodybudget.h"
#include "host/heldanswers.h"
#include "host/options.h"
#include "host/requesthandler.h"
#include "host/staticfiles.h"

#include <cstdint>
#include <memory>
#include <string>

struct MHD_Connection;
struct MHD_Daemon;

class Server {
 public:
  // Request threads get this much stack: the step engine recurses deeply.
  static constexpr std::size_t kThreadStackSize = std::size_t{16} << 20;

  // Listens as `options` say and runs `handler` (which must outlive the
  // server) for each request. Null with *error set when that fails.
  static std::unique_ptr<Server> Start(const HostOptions& options, RequestHandler* handler,
                                       std::string* error);

  // Stops listening and waits for the requests in flight.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // "http://127.0.0.1:8080", "http://[::1]:8080".
  const std::string& Url() const { return url_; }
  std::uint16_t Port() const { return port_; }

 private:
  struct Calls;  // the callbacks the HTTP library calls back into

  Server(const HostOptions& options, RequestHandler* handler);

  RequestHandler* const handler_;
  const std::size_t max_body_;
  const std::size_t body_file_threshold_;
  const std::string server_directory_;
  const std::string body_directory_;  // where long bodies are kept
  const AllowedHosts allowed_hosts_;
  const StaticFiles static_files_;  // answered before the handler sees them
  const std::shared_ptr<BodyBudget> body_budget_;
  ConnectionPolicy connections_;  // outlives the daemon, which calls into it
  HeldAnswers held_answers_;
  MHD_Daemon* daemon_ = nullptr;
  std::uint16_t port_ = 0;
  std::string url_;
};
