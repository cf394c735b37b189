// Test support: the request input of a GET of /ovt?<query> from this
// machine, as ovthost hands it to its request handler, for a request served
// in process without HTTP.
#pragma once

#include "host/hostrequest.h"

#include <string>
#include <utility>

inline HostRequestInput LoopbackGet(std::string query) {
  HostRequestInput input;
  input.method = "GET";
  input.path = "/ovt";
  input.query = std::move(query);
  input.headers = {{"Host", "127.0.0.1"}};
  input.remote_address = "127.0.0.1";
  input.local_address = "127.0.0.1";
  return input;
}
