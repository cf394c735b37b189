// The error application: the model's application that shows a failure of
// the running request. Least form until the result applications are built:
// the failure is kept as the answer.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

struct ViewProcessContext;

// Shows `error_text` and `error_object` for the failure `result` (0: a
// failure the step reported as text). The least form answers `result`.
// (generation/errorapplication.cpp)
HRESULT ShowErrorApplication(ViewProcessContext& context, HRESULT result,
                             const JuxLib::CJuxValue& error_text,
                             const JuxLib::CJuxValue& error_object, std::uint32_t flags);
