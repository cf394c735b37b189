// Telemetry contexts: the calling thread's, and those held apart from threads
// (detached from a thread, or the Tx entry points').
#pragma once

#include "telemetry/apm.h"

#include <cstdint>
#include <optional>

namespace ApmRecorder {

struct BoundContext {
  ApmContext context;
  std::uint32_t application;
};

// A context no other has had in this process.
BoundContext FreshContext(std::uint32_t application);

// The calling thread's context, if it has one.
std::optional<BoundContext> ThreadContext();
// Like ThreadContext, but an active recorder first gives a thread without a
// context a fresh one of the process's application.
std::optional<BoundContext> ThreadContextOrFresh();
void SetThreadContext(std::optional<BoundContext> context);

// Holds a context under a new handle (1, 2, ...).
std::uint64_t HoldContext(const BoundContext& context);
std::optional<BoundContext> HeldContext(std::uint64_t handle);
// Forgets a held context and returns it.
std::optional<BoundContext> ReleaseHeldContext(std::uint64_t handle);

// Sync marks 1, 2, ...
std::uint64_t NewSyncMark();

}  // namespace ApmRecorder
