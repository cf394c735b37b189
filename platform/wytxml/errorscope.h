// Internal to wytxml. Catches what libxml2 and libxslt report on this thread
// while a call of the layer runs, keeps it out of stderr and turns it into
// the thread's last error.
#pragma once

#include "com/hresult.h"
#include "wytxml/xmlerror.h"

#include <libxml/xmlerror.h>

#include <string>
#include <string_view>

namespace WytOssXml::Detail {

class ErrorScope {
 public:
  // Starts the libraries when needed and clears the thread's last error.
  ErrorScope();
  ~ErrorScope();
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

  // Makes the first error the libraries reported the thread's last error, or
  // `text` when they reported none; returns `hr`.
  HRESULT Fail(HRESULT hr, std::string_view text, std::string_view source = {});

  // Receives libxslt's and libxml2's unstructured messages; installed once
  // for the process and routed to the thread's innermost scope.
  static void OnMessage(void* unused, const char* format, ...);

 private:
  static void OnError(void* self, xmlErrorPtr error);

  ErrorScope* outer_;
  xmlStructuredErrorFunc outer_handler_ = nullptr;
  void* outer_handler_context_ = nullptr;
  xmlGenericErrorFunc outer_message_handler_ = nullptr;
  void* outer_message_context_ = nullptr;
  bool has_error_ = false;
  XmlError error_;
  std::string messages_;
};

}  // namespace WytOssXml::Detail
