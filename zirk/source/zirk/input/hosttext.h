// The host's request channel: reaching it from a kernel value, and reading
// its texts as UTF-8.
#pragma once

#include "com/comptr.h"
#include "com/hresult.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"

#include <string>

// A server variable; a variable that cannot be read leaves `value` empty and
// answers the host's failure.
HRESULT ReadServerVariable(IWSInOut& host, const char* name, std::string& value);

// The raw query string and the content type; empty when the host answers none.
std::string ReadQueryString(IWSInOut& host);
std::string ReadContentType(IWSInOut& host);

// The request channel of a kernel value that holds a COM interface (a
// one-element list looked through); null for any other value or an object
// that is no request channel.
ComPtr<IWSInOut> RequestChannelOf(const JuxLib::CJuxValue& value);
