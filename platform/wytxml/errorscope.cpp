/*
 * Collects the errors of libxml2 and libxslt for the length of a call and leaves one of them as
 * the thread's last error. A scope installs its handlers on construction and puts the outer ones
 * back on destruction, so scopes must end in the reverse order of their start. The handlers only
 * gather; the last error is set when the caller uses Fail.
 */
#include "wytxml/errorscope.h"

#include "wytxml/xmllibrary.h"

#include <libxml/globals.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace WytOssXml {
namespace {

thread_local XmlError t_last_error;
thread_local Detail::ErrorScope* t_scope = nullptr;

// Library messages come in lines; an error text is one.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

const XmlError& GetLastXmlError() { return t_last_error; }

namespace Detail {

ErrorScope::ErrorScope() : outer_(t_scope) {
  EnsureXmlLibrary();
  outer_handler_ = xmlStructuredError;
  outer_handler_context_ = xmlStructuredErrorContext;
  outer_message_handler_ = xmlGenericError;
  outer_message_context_ = xmlGenericErrorContext;
  t_scope = this;
  // A nested scope clears the error too, so a caller should read it before starting another call
  // of the layer.
  t_last_error = XmlError();
  xmlSetStructuredErrorFunc(this, &ErrorScope::OnError);
  xmlSetGenericErrorFunc(nullptr, &ErrorScope::OnMessage);
}

ErrorScope::~ErrorScope() {
  xmlSetStructuredErrorFunc(outer_handler_context_, outer_handler_);
  xmlSetGenericErrorFunc(outer_message_context_, outer_message_handler_);
  t_scope = outer_;
}

// A structured error wins because it carries file, line and column; next come the collected plain
// messages, and `text` is the last resort.
HRESULT ErrorScope::Fail(HRESULT hr, std::string_view text, std::string_view source) {
  if (has_error_) {
    t_last_error = error_;
  } else {
    std::string messages = OneLine(messages_);
    t_last_error = XmlError{messages.empty() ? std::string(text) : messages, std::string(source)};
  }
  if (t_last_error.source.empty()) t_last_error.source = source;
  return hr;
}

void ErrorScope::OnError(void* self, xmlErrorPtr error) {
  auto* scope = static_cast<ErrorScope*>(self);
  // Later errors are often consequences of the first, so only that one is kept; warnings are below
  // XML_ERR_ERROR and are passed over.
  if (scope->has_error_ || error == nullptr || error->level < XML_ERR_ERROR) return;
  scope->has_error_ = true;
  scope->error_ = XmlError{OneLine(error->message ? error->message : "XML error"),
                           error->file ? error->file : "", error->line, error->int2};
}

void ErrorScope::OnMessage(void*, const char* format, ...) {
  if (t_scope == nullptr) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // One message may arrive in several pieces, hence the appending; a piece is cut at 1023 bytes by
  // the buffer.
  if (length > 0) t_scope->messages_ += buffer;
}

}  // namespace Detail
}  // namespace WytOssXml
