#include "host/testing/fetch.h"

#include <curl/curl.h>

namespace {

std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// `body` null: a GET. `counted`: the body goes with its length, else up to
// its first zero byte.
std::optional<FetchReply> Exchange(const std::string& url, std::vector<std::string> headers,
                                   const std::string* body, bool counted) {
  CURL* curl = curl_easy_init();
  if (!curl) return std::nullopt;
  FetchReply reply;
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
  if (body && counted) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return std::nullopt;
  return reply;
}

}  // namespace

std::optional<FetchReply> Fetch(const std::string& url, const std::vector<std::string>& headers) {
  return Exchange(url, headers, nullptr, false);
}

// Without a length curl sends the text up to its terminating zero, chunked
// when asked to by the header.
std::optional<FetchReply> Post(const std::string& url, const std::string& body, bool chunked) {
  std::vector<std::string> headers;
  if (chunked) headers.push_back("Transfer-Encoding: chunked");
  return Exchange(url, std::move(headers), &body, false);
}

std::optional<FetchReply> Post(const std::string& url, const std::string& body,
                               const std::vector<std::string>& headers) {
  return Exchange(url, headers, &body, true);
}
