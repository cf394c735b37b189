// The class id of a control named by its ProgID, as both control caches
// resolve it.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

#include <string_view>

// `prog_id` as a registered ProgID, else as a class id text; when neither
// gives a class, "GetCLSID: failed with: %s" goes to the trace (source
// "viewcache") and the failure of the class id text is answered.
[[nodiscard]] HRESULT ResolveControlClassId(std::string_view prog_id, CLSID* clsid);
