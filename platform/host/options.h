// The settings of ovthost. Each comes, in rising order of precedence, from
// its default, the configuration file named by --config ("key = value"
// lines, "#" comments), the environment variable it has, and the command
// line ("--key value"):
//
//   key          variable          meaning
//   listen                         address to bind, IPv4 or IPv6 text
//   port                           port; 0 for any free one
//   threads                        request threads, 1 to 256
//   max-body                       largest request body in bytes
//   model-dir    OVT_MODEL_DIR     the meta-model (meta.json) and the
//                                  engine's model (ovtzirk.json)
//   model        OVT_MODEL         the model loaded after them (default:
//                                  demo.json of the model folder)
//   library-dir  OVT_LIBRARY_DIR   the system libraries (default: beside the
//                                  kernel's library)
//   server-dir   OVT_SERVER_DIR    the server's working folder, which the
//                                  engine keeps its temporary files below
//                                  (default: the base library's)
//   auth         OVT_AUTH          "basic": HTTP Basic against the password
//                                  credentials of the model; "loopback-user":
//                                  every request from this machine acts as
//                                  `user`, others are refused
//   user         OVT_USER          the user of "loopback-user", by name
//   allowed-hosts OVT_ALLOWED_HOSTS host names or addresses, comma-separated,
//                                  that a request's Host may name beside the
//                                  address it arrived at and "localhost"
//   max-connections                connections open at once
//   max-connections-per-address    connections open at once from one address
//   head-timeout                   seconds a connection has to send a whole
//                                  request head (from its start, or from the
//                                  end of its last request)
//   body-budget                    bytes of all request bodies in flight
//                                  together; at least max-body
//   body-file-threshold            bodies longer than this many bytes are
//                                  kept in a temporary file, not in memory
//   auth-failure-delay             milliseconds an address waits after a
//                                  failed sign-in (doubling up to 64 times);
//                                  0: no wait
//   state-service OVT_STATE_SERVICE the state service's base address
//                                  (http or https, no trailing "/"), written
//                                  at boot into the kernel's configuration;
//                                  without it state stays in the page
//   graphics-dir OVT_GRAPHICS_DIR  the icons served as /graphics/ (default:
//                                  platform/host/graphics of the source
//                                  tree); relative in the configuration
//                                  file: from its folder
//   prepare-user OVT_PREPARE_USER  the user, by name, whom ovthost signs in
//                                  once it listens,
//                                  to clear the engine's caches and have
//                                  every client file prepared; without it
//                                  nothing is prepared
// An empty variable counts as unset.
#pragma once

#include "connections/connectionpolicy.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class HostAuth { kBasic, kLoopbackUser };

struct HostOptions {
  std::string listen = "127.0.0.1";
  std::uint16_t port = 8080;
  unsigned threads = 8;
  std::size_t max_body = std::size_t{64} << 20;
  std::string model_dir;
  std::string model;  // empty: demo.json of model_dir
  std::string library_dir;
  std::string server_dir;
  HostAuth auth = HostAuth::kBasic;
  std::string user;
  std::vector<std::string> allowed_hosts;
  unsigned max_connections = 1000;
  unsigned max_connections_per_address = 64;
  unsigned head_timeout = 10;
  std::size_t body_budget = std::size_t{256} << 20;
  std::size_t body_file_threshold = std::size_t{1} << 20;
  unsigned auth_failure_delay = 1000;
  std::string state_service;  // empty: none
  std::string graphics_dir;
  std::string prepare_user;  // empty: none
};

// The settings of a run (program name excluded). Nothing, with *error saying
// why, for an unknown or bad setting, an unreadable configuration file, or
// "loopback-user" without a user or with an address to bind that is not a
// loopback address, or a body budget below max-body.
std::optional<HostOptions> ParseHostOptions(std::span<const char* const> args, std::string* error);

// The connection settings, as the connection policy takes them.
ConnectionLimits ConnectionLimitsOf(const HostOptions& options);

// One line per setting, for the usage message.
extern const char kHostUsage[];
