// A synchronous HTTP/1.1 client: one request per Send.
//
// Calls go Init, SetOption*, Open, SetTimeouts / SetRequestHeader*, Send,
// then the Get* readers; Clear returns to the start (for a retry). A call out
// of that order fails with E_UNEXPECTED, a transport failure with a negative
// result and a text from GetLastErrorMessage.
//
// Only http and https URLs are accepted; https always verifies the peer's
// certificate and host name. Redirects are not followed and no proxy is used
// unless an option asks. A response body above 64 MiB fails the request. A
// client object belongs to one thread at a time.
#pragma once

#include "com/hresult.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace WytOssHttpCli {

enum HttpClientType : int {
  kHttpClientSynchronous = 6,
};

enum HttpClientOption : int {
  kOptionFollowRedirects = 9,  // up to 5 redirects, to http and https only
  kOptionUseProxy = 10,        // the proxy that the environment names
};

constexpr std::size_t kMaxResponseBytes = 64 * 1024 * 1024;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Only kHttpClientSynchronous is known.
  HRESULT Init(int client_type);
  HRESULT SetOption(int option, bool value);
  // `method` is an HTTP token such as "GET"; E_NOTIMPL when `async`.
  HRESULT Open(std::string_view method, std::string_view url, bool async = false);
  // Milliseconds, 0 for no limit: resolve plus connect bound the connection;
  // send and receive bound how long the transfer may stall.
  HRESULT SetTimeouts(long resolve_ms, long connect_ms, long send_ms, long receive_ms);
  // Refuses names that are not tokens and values holding CR, LF or NUL.
  HRESULT SetRequestHeader(std::string_view name, std::string_view value);

  HRESULT Send();
  // Sends `body` as it is; without a Content-Type header of the caller none
  // is sent.
  HRESULT Send(std::string_view body);

  HRESULT GetStatus(long& status) const;
  // The body bytes as they came, read as UTF-8 text.
  HRESULT GetResponseText(std::string& text) const;
  HRESULT GetResponse(std::vector<BYTE>& bytes) const;
  // The first header of that name, compared without regard to case; S_FALSE
  // and an empty value when the response has none.
  HRESULT GetResponseHeader(std::string_view name, std::string& value) const;

  // Why the last call failed; empty after a success.
  const std::string& GetLastErrorMessage() const;
  HRESULT Clear();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace WytOssHttpCli
