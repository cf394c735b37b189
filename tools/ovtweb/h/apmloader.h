// The telemetry library's entry points as the system calls them.
//
// The library (libmorvik64.so) is optional and never linked: a server without
// it must run exactly as one with it. Each entry point is bound on its first
// call: the library is opened once per process through the library search
// path (and never closed), the entry point is looked up by name, and when the
// library or the entry point is missing a harmless substitute takes its place:
//   - entry points without a result do nothing;
//   - those answering a number, handle, pointer or boolean answer 0, null or
//     false;
//   - APMGetContext clears its output and APMDetachThread zeroes its token;
//     both answer 0;
//   - APMIsCompatible writes "The library could not be loaded or is too old."
//     (cut to the buffer, always terminated) and answers 0;
//   - APMTimeEventArgs and APMTimeEventParam send the untimed event, without
//     the time.
// The first APMRegisterApplication that yields a handle also registers the
// application value "apm:mvklibVersion" = "25.0.86" with it.
//
// The contracts are those of telemetry/apm.h, whose names these mirror in
// namespace apm: the library's own C symbols stay apart, and each system
// library (which links this with hidden visibility) binds its own table.
// All entry points are thread-safe and are called without any lock of the
// system.
#pragma once

#include "telemetry/apm.h"

#include <cstdint>
#include <string>

namespace Apm {

// Each entry point of telemetry/apm.h, with the same name and signature.
APM_ENTRY_POINTS(APM_DECLARE_ENTRY_POINT)

// Tests only: opens `library` (a path, or a file name looked up along the
// library search path) in place of libmorvik64.so. Every entry point is
// bound afresh on its next call, as in a new process, and each module
// registers again on its next use; a library opened before stays open.
void SetLibraryForTesting(std::string library);

// Counts the calls of SetLibraryForTesting, so that a module can tell that
// it must register again; 0 in a server.
std::uint32_t LibraryGeneration();

}  // namespace Apm
