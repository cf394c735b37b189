/*
 * Answers a health probe: a GET or HEAD whose path is exactly "/health" gets 200 and "ok", and any
 * other request gets 404.
 */
#include "host/healthhandler.h"

#include <string_view>

namespace {

std::string ReadText(IWSInOut& request, HRESULT (IWSInOut::*get)(BSTR*)) {
  Bstr text;
  (request.*get)(text.Put());
  return text.Utf8();
}

}  // namespace

bool IsHealthRequest(IWSInOut& request) {
  const std::string method = ReadText(request, &IWSInOut::GetMethod);
  // The path is compared whole and case-sensitively, so "/health/" and "/Health" both give 404.
  return (method == "GET" || method == "HEAD") &&
         ReadText(request, &IWSInOut::GetPathInfo) == "/health";
}

void HealthHandler::Handle(IECB* request) {
  const bool health = IsHealthRequest(*request);
  const std::string_view body = health ? "ok" : "not found\n";
  const Bstr content_type(std::string_view("text/plain; charset=utf-8"));
  const Bstr status(std::string_view(health ? "200 OK" : "404 Not Found"));
  request->SendResponse(content_type.Get(), status.Get(), body.data(),
                        static_cast<ULONG>(body.size()));
}
