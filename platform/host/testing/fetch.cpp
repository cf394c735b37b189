/*
 * Sends blocking HTTP requests with libcurl and collects status, headers and body. Fetch and both
 * forms of Post go through Exchange, which makes a new handle for each call and lets a callback
 * add the request's body. An HTTP error status still gives a reply; an empty result means that the
 * handle could not be made or the transfer failed.
 */
#include "host/testing/fetch.h"

#include <memory>

namespace {

// curl may call this several times for one reply, so it appends. Returning any other count than it
// was given would make curl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

}  // namespace

std::optional<FetchReply> Exchange(const std::string& url, const std::vector<std::string>& headers,
                                   const std::function<void(CURL*)>& configure) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 &curl_easy_cleanup);
  if (!curl) return std::nullopt;
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
  // curl does not copy the header list, so it must live until the transfer is over; this owner
  // frees it on each way out.
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(list,
                                                                          &curl_slist_free_all);
  FetchReply reply;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headers);
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, list);
  // Runs after the common options, so the callback can also override them, such as the 30 second
  // limit.
  if (configure) configure(curl.get());
  if (curl_easy_perform(curl.get()) != CURLE_OK) return std::nullopt;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

std::optional<FetchReply> Fetch(const std::string& url, const std::vector<std::string>& headers) {
  return Exchange(url, headers);
}

// Without a length curl sends the text up to its terminating zero, chunked
// when asked to by the header.
std::optional<FetchReply> Post(const std::string& url, const std::string& body, bool chunked) {
  std::vector<std::string> headers;
  if (chunked) headers.push_back("Transfer-Encoding: chunked");
  // curl keeps only the pointer to the body. That holds here because Exchange finishes the
  // transfer before it returns, while `body` is still alive.
  return Exchange(url, headers,
                  [&](CURL* curl) { curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str()); });
}

std::optional<FetchReply> Post(const std::string& url, const std::string& body,
                               const std::vector<std::string>& headers) {
  return Exchange(url, headers, [&](CURL* curl) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    // With the size given, curl does not look for a terminating zero: a body of 'a', zero, 'b'
    // goes out as 3 bytes instead of 1.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  });
}
