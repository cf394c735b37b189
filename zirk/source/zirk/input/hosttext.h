// The host's request channel: reaching it from a kernel value, and reading
// its texts as UTF-8.
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"

#include <string>
#include <vector>

// A server variable, read whole (a cookie header runs long); a variable
// that cannot be read leaves `value` empty and answers the host's failure.
// Inside a `ServerVariableScope` of the channel, the scope answers.
HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value);
// The same for readers to whom a missing variable is an empty one.
std::string ServerVariableText(IWSInOut& host, const char* name);

// The server variables of the request running on this thread: while the
// scope lives, a read through the request's control or its host channel asks
// the host once per name, since a request's variables do not change while it
// runs. Scopes nest; a read through any other channel goes to that channel.
class ServerVariableScope {
 public:
  ServerVariableScope(IWSInOut& control, IWSInOut& host);
  ~ServerVariableScope();
  ServerVariableScope(const ServerVariableScope&) = delete;
  ServerVariableScope& operator=(const ServerVariableScope&) = delete;

  // The innermost scope on this thread that serves `channel`, or null.
  static ServerVariableScope* Serving(const IWSInOut& channel);

  HRESULT Read(const char* name, std::string& value);

 private:
  struct Variable {
    std::string name;
    HRESULT result;
    std::string value;
  };

  const IWSInOut& control_;
  IWSInOut& host_;
  ServerVariableScope* const outer_;
  std::vector<Variable> read_;
};

// The raw query string and the content type; empty when the host answers none.
std::string ReadQueryString(IWSInOut& host);
std::string ReadContentType(IWSInOut& host);

// The request channel of a kernel value that holds a COM interface (a
// one-element list looked through), or of an object; null for any other
// value, for null, or for an object that is no request channel.
ComPtr<IWSInOut> RequestChannelOf(const JuxLib::CJuxValue& value);
ComPtr<IWSInOut> RequestChannelOf(IUnknown* object);
