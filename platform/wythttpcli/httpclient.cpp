#include "wythttpcli/httpclient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace WytOssHttpCli {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

enum class Phase { kIdle, kInitialised, kOpened, kSent };

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using ListPtr = std::unique_ptr<curl_slist, ListFree>;

bool GlobalInit() {
  static std::once_flag once;
  static CURLcode result = CURLE_FAILED_INIT;
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result == CURLE_OK;
}

// RFC 9110 token: the characters allowed in methods and header names.
bool IsToken(std::string_view text) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           kSymbols.find(c) != std::string_view::npos;
  });
}

bool IsSafeValue(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsHttpUrl(const std::string& url) {
  std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
  char* scheme = nullptr;
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    return false;
  }
  std::string_view name = scheme;
  bool ok = name == "http" || name == "https";
  curl_free(scheme);
  return ok;
}

long Seconds(long ms) { return (ms + 999) / 1000; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

struct HttpClient::State {
  std::unique_ptr<CURL, CurlFree> curl;
  Phase phase = Phase::kIdle;
  bool follow_redirects = false;
  bool use_proxy = false;
  std::string method;
  std::string url;
  long connect_ms = 0;
  long stall_ms = 0;
  std::vector<std::string> headers;  // "Name: value"
  bool has_content_type = false;
  std::string body;
  long status = 0;
  std::string response;
  bool too_large = false;
  std::string error;
  char error_buffer[CURL_ERROR_SIZE] = {};

  HRESULT Fail(HRESULT hr, std::string message) {
    error = std::move(message);
    return hr;
  }
  HRESULT Succeed() {
    error.clear();
    return S_OK;
  }
  HRESULT Expect(Phase at_least, std::string_view call) {
    return phase >= at_least ? S_OK
                             : Fail(E_UNEXPECTED, fmt::format("{} called out of order", call));
  }

  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<State*>(user);
    size_t bytes = size * count;
    if (self->response.size() + bytes > kMaxResponseBytes) {
      self->too_large = true;
      return 0;
    }
    self->response.append(data, bytes);
    return bytes;
  }

  ListPtr HeaderList() const {
    std::vector<std::string> lines = headers;
    // libcurl's own defaults would add a form content type to every body and
    // make large bodies wait for "100 Continue".
    if (!has_content_type) lines.push_back("Content-Type:");
    lines.push_back("Expect:");
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
      curl_slist* longer = curl_slist_append(list, line.c_str());
      if (longer == nullptr) {
        curl_slist_free_all(list);
        return nullptr;
      }
      list = longer;
    }
    return ListPtr(list);
  }

  CURLcode Configure(curl_slist* header_list) {
    CURL* c = curl.get();
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(c, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_FOLLOWLOCATION, follow_redirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!use_proxy) set(CURLOPT_PROXY, "");
    set(CURLOPT_CONNECTTIMEOUT_MS, connect_ms);
    if (stall_ms > 0) {
      set(CURLOPT_LOW_SPEED_LIMIT, 1L);
      set(CURLOPT_LOW_SPEED_TIME, Seconds(stall_ms));
    }
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
    set(CURLOPT_WRITEFUNCTION, &State::OnData);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_ERRORBUFFER, error_buffer);
    set(CURLOPT_HTTPHEADER, header_list);
    if (method == "HEAD") {
      set(CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && body.empty()) {
      set(CURLOPT_HTTPGET, 1L);
    } else {
      set(CURLOPT_POSTFIELDS, body.data());
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    return rc;
  }
};

HttpClient::HttpClient() : state_(std::make_unique<State>()) {}
HttpClient::~HttpClient() = default;

HRESULT HttpClient::Init(int client_type) {
  State& s = *state_;
  if (client_type != kHttpClientSynchronous) {
    return s.Fail(E_INVALIDARG, fmt::format("unknown client type {}", client_type));
  }
  if (!s.curl) {
    if (!GlobalInit()) return s.Fail(E_FAIL, "the HTTP library did not start");
    s.curl.reset(curl_easy_init());
    if (!s.curl) return s.Fail(E_OUTOFMEMORY, "out of memory");
  }
  Clear();
  s.phase = Phase::kInitialised;
  return s.Succeed();
}

HRESULT HttpClient::SetOption(int option, bool value) {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kInitialised, "SetOption"); FAILED(hr)) return hr;
  switch (option) {
    case kOptionFollowRedirects:
      s.follow_redirects = value;
      break;
    case kOptionUseProxy:
      s.use_proxy = value;
      break;
    default:
      return s.Fail(E_INVALIDARG, fmt::format("unknown option {}", option));
  }
  return s.Succeed();
}

HRESULT HttpClient::Open(std::string_view method, std::string_view url, bool async) {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kInitialised, "Open"); FAILED(hr)) return hr;
  if (async) return s.Fail(E_NOTIMPL, "only synchronous requests are supported");
  if (!IsToken(method)) return s.Fail(E_INVALIDARG, "the method is not a token");
  std::string target(url);
  if (!IsSafeValue(url) || !IsHttpUrl(target)) {
    return s.Fail(E_INVALIDARG, fmt::format("not an http or https URL: {}", target));
  }
  s.method.assign(method);
  s.url = std::move(target);
  s.headers.clear();
  s.has_content_type = false;
  s.phase = Phase::kOpened;
  return s.Succeed();
}

HRESULT HttpClient::SetTimeouts(long resolve_ms, long connect_ms, long send_ms, long receive_ms) {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kInitialised, "SetTimeouts"); FAILED(hr)) return hr;
  if (resolve_ms < 0 || connect_ms < 0 || send_ms < 0 || receive_ms < 0) {
    return s.Fail(E_INVALIDARG, "a time-out is negative");
  }
  s.connect_ms = resolve_ms + connect_ms;
  s.stall_ms = std::max(send_ms, receive_ms);
  return s.Succeed();
}

HRESULT HttpClient::SetRequestHeader(std::string_view name, std::string_view value) {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kOpened, "SetRequestHeader"); FAILED(hr)) return hr;
  if (!IsToken(name) || !IsSafeValue(value)) {
    return s.Fail(E_INVALIDARG,
                  fmt::format("refused request header \"{}\"", IsToken(name) ? name : ""));
  }
  // "Name;" is how libcurl sends a header with an empty value.
  s.headers.push_back(value.empty() ? fmt::format("{};", name)
                                    : fmt::format("{}: {}", name, value));
  s.has_content_type = s.has_content_type || EqualsNoCase(name, "Content-Type");
  return s.Succeed();
}

HRESULT HttpClient::Send() { return Send({}); }

HRESULT HttpClient::Send(std::string_view body) {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kOpened, "Send"); FAILED(hr)) return hr;
  s.phase = Phase::kOpened;
  s.body.assign(body);
  s.response.clear();
  s.too_large = false;
  s.error_buffer[0] = '\0';
  curl_easy_reset(s.curl.get());
  ListPtr headers = s.HeaderList();
  if (!headers || s.Configure(headers.get()) != CURLE_OK) {
    return s.Fail(E_FAIL, "cannot prepare the request");
  }
  CURLcode rc = curl_easy_perform(s.curl.get());
  // The list must outlive the transfer only.
  curl_easy_setopt(s.curl.get(), CURLOPT_HTTPHEADER, nullptr);
  if (rc != CURLE_OK) {
    if (s.too_large || rc == CURLE_FILESIZE_EXCEEDED) {
      return s.Fail(E_FAIL, fmt::format("the response is larger than {} bytes", kMaxResponseBytes));
    }
    return s.Fail(E_FAIL, s.error_buffer[0] ? s.error_buffer : curl_easy_strerror(rc));
  }
  curl_easy_getinfo(s.curl.get(), CURLINFO_RESPONSE_CODE, &s.status);
  s.phase = Phase::kSent;
  return s.Succeed();
}

HRESULT HttpClient::GetStatus(long& status) const {
  if (HRESULT hr = state_->Expect(Phase::kSent, "GetStatus"); FAILED(hr)) return hr;
  status = state_->status;
  return state_->Succeed();
}

HRESULT HttpClient::GetResponseText(std::string& text) const {
  if (HRESULT hr = state_->Expect(Phase::kSent, "GetResponseText"); FAILED(hr)) return hr;
  text = state_->response;
  return state_->Succeed();
}

HRESULT HttpClient::GetResponse(std::vector<BYTE>& bytes) const {
  if (HRESULT hr = state_->Expect(Phase::kSent, "GetResponse"); FAILED(hr)) return hr;
  bytes.assign(state_->response.begin(), state_->response.end());
  return state_->Succeed();
}

HRESULT HttpClient::GetResponseHeader(std::string_view name, std::string& value) const {
  State& s = *state_;
  if (HRESULT hr = s.Expect(Phase::kSent, "GetResponseHeader"); FAILED(hr)) return hr;
  value.clear();
  if (!IsToken(name)) return s.Fail(E_INVALIDARG, "the header name is not a token");
  curl_header* header = nullptr;
  std::string key(name);
  if (curl_easy_header(s.curl.get(), key.c_str(), 0, CURLH_HEADER, -1, &header) != CURLHE_OK) {
    s.Succeed();
    return S_FALSE;
  }
  value = header->value;
  return s.Succeed();
}

const std::string& HttpClient::GetLastErrorMessage() const { return state_->error; }

HRESULT HttpClient::Clear() {
  State& s = *state_;
  CURL* kept = s.curl.release();
  s = State();
  s.curl.reset(kept);
  return S_OK;
}

}  // namespace WytOssHttpCli
