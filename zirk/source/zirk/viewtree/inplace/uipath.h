// Building a UI path: the aggregate (JUX.1.1001.1.32340) that names the
// attribute path of a control for the client, one element
// (JUX.1.1001.1.32341) per attribute definition with its flag. The reading
// side is uipathattributes.h.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string_view>

struct AttributePath;

// (viewtree/inplace/uipath.cpp)
// `out` becomes a new UI path named `name` with `flag`, and element i
// holds definition i of `path` and flag i (blank past the flags). The
// first failure ends the building and is answered; `out` then holds the
// elements made before it.
[[nodiscard]] HRESULT BuildUIPath(const AttributePath& path, std::string_view name, bool flag,
                                  JuxLib::CJuxValue& out);
