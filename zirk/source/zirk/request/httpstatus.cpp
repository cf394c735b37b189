#include "request/httpstatus.h"

#include "host/wsinout.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct StatusLine {
  LONG code;
  std::string_view text;
};

// In code order.
constexpr StatusLine kStatusLines[] = {
    {100, "100 Continue"},
    {101, "101 Switching Protocols"},
    {200, "200 OK"},
    {201, "201 Created"},
    {202, "202 Accepted"},
    {203, "203 Non-Authoritative Information"},
    {204, "204 No Content"},
    {205, "205 Reset Content"},
    {206, "206 Partial Content"},
    {300, "300 Multiple Choices"},
    {301, "301 Moved Permanently"},
    {302, "302 Found"},
    {303, "303 See Other"},
    {304, "304 Not Modified"},
    {305, "305 Use Proxy"},
    {307, "307 Temporary Redirect"},
    {400, "400 Bad Request"},
    {401, "401 Unauthorized"},
    {402, "402 Payment Required"},
    {403, "403 Forbidden"},
    {404, "404 Not Found"},
    {405, "405 Method Not Allowed"},
    {406, "406 Not Acceptable"},
    {407, "407 Proxy Authentication Required"},
    {408, "408 Request Time-out"},
    {409, "409 Conflict"},
    {410, "410 Gone"},
    {411, "411 Length Required"},
    {412, "412 Precondition Failed"},
    {413, "413 Request Entity Too Large"},
    {414, "414 Request-URI Too Large"},
    {415, "415 Unsupported Media Type"},
    {416, "416 Requested range not satisfiable"},
    {417, "417 Expectation Failed"},
    {428, "428 Precondition Required"},
    {500, "500 Internal Server Error"},
    {501, "501 Not Implemented"},
    {502, "502 Bad Gateway"},
    {503, "503 Service Unavailable"},
    {504, "504 Gateway Time-out"},
    {505, "505 HTTP Version not supported"},
};
static_assert(std::size(kStatusLines) == 41);

}  // namespace

std::string HttpStatusText(LONG code) {
  const auto* line =
      std::lower_bound(std::begin(kStatusLines), std::end(kStatusLines), code,
                       [](const StatusLine& entry, LONG wanted) { return entry.code < wanted; });
  if (line != std::end(kStatusLines) && line->code == code) return std::string(line->text);
  return fmt::format("{} Other", code);
}

HRESULT GetHttpStatusText(IWSInOut* request, WytGuiBase::AnsiStr* text) {
  if (request == nullptr || text == nullptr) return E_POINTER;
  LONG code = 0;
  if (const HRESULT hr = request->GetStatus(&code); FAILED(hr)) return hr;
  text->Copy(HttpStatusText(code));
  return S_OK;
}
