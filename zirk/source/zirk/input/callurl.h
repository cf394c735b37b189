// The URL embedded in a direct-call request ("op=d&method=CALL&url=..."),
// whose third path slice names the friendly-URL settings that the kernel
// answers for it.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "host/wsinout.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>

// The URL that a query text beginning exactly "op=d&method=CALL&url="
// carries, lower-cased before it is unescaped (so "%41" stays "A"); empty
// for any other query text.
std::string CallUrlOf(std::string_view query);

// The third slice (cut at '/', '#' and '?', empty slices counting) of
// CallUrlOf(query); empty when there is none.
std::string FindCallUrlSlice(std::string_view query);

// Asks the kernel (action JUX.1.1001.1.66507 on JUX.1.1001.1.63171) for the
// friendly-URL settings of the slice into `settings`: the action's result,
// or 0 when the query holds no slice.
[[nodiscard]] HRESULT ParseCallUrl(const JuxLib::CJuxTransaction& transaction, IWSInOut& request,
                                   JuxLib::CJuxValue& settings);
