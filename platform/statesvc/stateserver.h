// StateServer: the HTTP listener of ovtstatesvc. libmicrohttpd runs a pool
// of threads, each with its own epoll set; each request's head (and body,
// up to the entry limit: past it the rest is dropped) goes to the
// StateService, and its answer is sent from the stored bytes themselves.
// Paths reach the service as received, so that a key's "%2F" stays inside
// its segment. Connections are held as the platform's ConnectionPolicy says.
#pragma once

#include "connections/connectionpolicy.h"
#include "statesvc/stateservice.h"

#include <cstdint>
#include <memory>
#include <string>

struct MHD_Daemon;

class StateServer {
 public:
  // Listens on `listen` (an IP address) and `port` (0: any free one) with
  // `threads` request threads, its connections within `limits`. Null with
  // *error set when that fails.
  static std::unique_ptr<StateServer> Start(const StateService* service, const std::string& listen,
                                            std::uint16_t port, unsigned threads,
                                            const ConnectionLimits& limits, std::string* error);
  // Stops listening and waits for the requests in flight.
  ~StateServer();
  StateServer(const StateServer&) = delete;
  StateServer& operator=(const StateServer&) = delete;

  // "http://127.0.0.1:8090", "http://[::1]:8090".
  const std::string& Url() const { return url_; }

 private:
  struct Calls;  // the callbacks the HTTP library calls back into

  StateServer(const StateService* service, const ConnectionLimits& limits)
      : service_(service), connections_(limits) {}

  const StateService* const service_;
  ConnectionPolicy connections_;  // outlives the daemon, which calls into it
  MHD_Daemon* daemon_ = nullptr;
  std::string url_;
};
