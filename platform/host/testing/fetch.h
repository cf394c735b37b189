// A blocking HTTP client for the host's tests and the end-to-end tests.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FetchReply {
  long status = 0;
  std::string body;
  std::string headers;  // the header block as received
};

// One exchange with `url`, sending the extra "Name: value" `headers`;
// `configure`, when given, sets what else the request sends (a body, a
// form). Nothing when the exchange failed at the transport.
std::optional<FetchReply> Exchange(const std::string& url, const std::vector<std::string>& headers,
                                   const std::function<void(CURL*)>& configure = {});

// A GET with extra "Name: value" headers.
std::optional<FetchReply> Fetch(const std::string& url,
                                const std::vector<std::string>& headers = {});

// A POST of `body`, sent chunked when `chunked` is set.
std::optional<FetchReply> Post(const std::string& url, const std::string& body,
                               bool chunked = false);
// A POST of every byte of `body` (zero bytes too) with extra "Name: value"
// headers.
std::optional<FetchReply> Post(const std::string& url, const std::string& body,
                               const std::vector<std::string>& headers);
