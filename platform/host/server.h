// Server: the HTTP/1.1 listener of ovthost. Each request is read whole (body
// up to the limit; larger ones are answered 413), turned into a HostRequest,
// handed to the request handler on a thread of the pool, and answered with
// what the handler wrote.
#pragma once

#include "host/options.h"
#include "host/requesthandler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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
  const std::string& url() const { return url_; }
  std::uint16_t port() const { return port_; }

 private:
  struct Calls;  // the callbacks the HTTP library calls back into

  Server(RequestHandler* handler, std::size_t max_body, std::string server_directory)
      : handler_(handler), max_body_(max_body), server_directory_(std::move(server_directory)) {}

  RequestHandler* const handler_;
  const std::size_t max_body_;
  const std::string server_directory_;
  MHD_Daemon* daemon_ = nullptr;
  std::uint16_t port_ = 0;
  std::string url_;
};
