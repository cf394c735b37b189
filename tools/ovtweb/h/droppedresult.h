// A result that a caller drops on purpose (best-effort cleanup, a trace, a
// close whose failure changes nothing, a conversion whose value carries its
// own outcome) is dropped by name, never by a bare call or a cast: the call
// says what it drops, and a failure leaves a trace line at the caller's file
// and line, so that no failure goes unseen.
//
//   DropResult("closing the cache file", file.Close());
//
// traces "closing the cache file failed (0x80004005), dropped" when Close
// fails with E_FAIL, and nothing when it succeeds. OLE_E_BLANK, the kernel's
// answer for an absent value, is no fault and leaves no line either.
#pragma once

#include "com/hresult.h"

#include <string_view>

// DropResult's traced half, for a failure.
void TraceDroppedFailure(std::string_view what, HRESULT hr, const char* file, int line);

// The caller's file and line come from the builtins rather than
// std::source_location, which the naming check's clang cannot parse.
inline void DropResult(std::string_view what, HRESULT hr, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  if (FAILED(hr) && hr != OLE_E_BLANK) TraceDroppedFailure(what, hr, file, line);
}
