// The host's request channel: reaching it from a kernel value, and reading
// its texts as UTF-8.
#pragma once

#include "com/bstr.h"
#include "com/comptr.h"
#include "com/hresult.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"

#include <string>
#include <string_view>

// A server variable, read whole (a cookie header runs long); a variable
// that cannot be read leaves `value` empty and answers the host's failure.
[[nodiscard]] HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value);
// The same for readers to whom a missing variable is an empty one.
std::string ServerVariableText(IWSInOut& host, const char* name);

// A server variable's UTF-8 text kept as the host handed it over, for long
// values that are only looked through (a cookie header): no copy of its own.
class ServerVariableBytes {
 public:
  ServerVariableBytes() = default;
  ServerVariableBytes(const ServerVariableBytes&) = delete;
  ServerVariableBytes& operator=(const ServerVariableBytes&) = delete;

  // As ReadServerVariable.
  [[nodiscard]] HRESULT Read(IWSInOut& host, const char* name);
  std::string_view View() const;

 private:
  Bstr bytes_;  // a byte BSTR
};

// The raw query string and the content type; empty when the host answers none.
std::string ReadQueryString(IWSInOut& host);
std::string ReadContentType(IWSInOut& host);

// The request channel of a kernel value that holds a COM interface (a
// one-element list looked through), or of an object; null for any other
// value, for null, or for an object that is no request channel.
ComPtr<IWSInOut> RequestChannelOf(const JuxLib::CJuxValue& value);
ComPtr<IWSInOut> RequestChannelOf(IUnknown* object);
