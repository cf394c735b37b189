// The value view of an object: a page that shows one value, for callers
// that render without a request (OVTZIRKGetValueView).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

class APPControl;

// Writes the value view of `object` into the response of the request
// object that `adapter` is bound to; the caller reads it with content type
// "text/html". `second_object`, `first_text`, `second_text` and `values` are
// the value-view writer's own arguments, passed through unchanged.
//
// Until view generation writes value views, the page is the HTML answer
// naming the object (its name, else its reference; "(none)" without one)
// and the pass-through arguments are not read.
[[nodiscard]] HRESULT GetValueViewHelper(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& object, APPControl& adapter,
                                         const JuxLib::CJuxValue& second_object,
                                         std::string_view first_text, std::string_view second_text,
                                         const JuxLib::CJuxValue& values);
