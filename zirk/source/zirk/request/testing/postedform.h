// Test support: a host request that posted URL-encoded form fields.
#pragma once

#include "host/hostrequest.h"

#include <string>
#include <utility>

// A request that posted `body` ("p1=0&s1=0_1"), with `query` in its URL.
inline ComPtr<ComObject<HostRequest>> PostedForm(std::string body, std::string query = "") {
  HostRequestInput input;
  input.method = "POST";
  input.query = std::move(query);
  input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  input.body = std::move(body);
  return HostRequest::Create(std::move(input));
}
