// The limit of selected rows a posted view may carry: the domain's web
// configuration sets it (JUX.1.1001.1.116529; 0 or none allows any number).
#pragma once

#include "com/hresult.h"

struct ViewProcessContext;
struct ViewResult;

// When the result's selected objects or indices are more than the limit,
// records the kernel error JUX.1.1001.1.91482 with the limit as decimal
// text as a read error of the view (no field). A limit that cannot be read
// is the failure answered; otherwise S_OK. Nothing is checked when the
// posted values are dropped (`ignore_values`).
[[nodiscard]] HRESULT CheckSelectionLimit(ViewProcessContext& context, const ViewResult& result,
                                          bool ignore_values);
