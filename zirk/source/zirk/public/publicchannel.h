// The request channel that the public use cases take as their parameter 1:
// an interface value that answers IWSInOut (the host's request object, or
// the per-request control that forwards to it).
#pragma once

#include "com/comptr.h"
#include "host/wsinout.h"
#include "juxlib/method.h"

// The channel of parameter 1 into `channel`, and the interface value into
// `value`: S_OK, or the error of an error value, OLE_E_BLANK for an unset
// value or an interface without pointer, E_UNEXPECTED for any other value
// and for an interface that does not answer IWSInOut.
[[nodiscard]] HRESULT ReadPublicChannel(const JuxLib::CJuxMethod& method, ComPtr<IWSInOut>& channel,
                                        JuxLib::CJuxValue& value);
