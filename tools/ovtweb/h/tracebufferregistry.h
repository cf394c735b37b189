// The process-wide list of trace buffers, under the lock "WSTraceRegister".
// A buffer is listed once, at its first registration for a request, and
// stays listed until it goes; its own lock guards its registration and
// entries, so that a request's start and end take no lock that other
// request threads take. Entries routed by user go to the buffer registered
// most recently for that user. After unload registration fails and leaves
// the buffer as it is.
#pragma once

#include "com/hresult.h"
#include "h/wstracebuffer.h"
#include "wytgui/val.h"

#include <cstdint>

// Creates the registry; at load, or on the first operation otherwise.
void InitTraceBufferRegistry();
// At unload: frees the list; the buffers belong to their threads.
void FreeTraceBufferRegistry();

// Lists `buffer` for `user_id` (first in line for routing) and discards
// entries left from before. S_OK.
[[nodiscard]] HRESULT WSTraceInit(WSTraceBuffer& buffer, std::uint64_t user_id);
// Ends the buffer's registration and discards its entries. S_OK.
[[nodiscard]] HRESULT WSTraceExit(WSTraceBuffer& buffer);
// Takes `buffer` off the list, before it goes.
void WSTraceUnlist(WSTraceBuffer& buffer);
// Appends a copy of `entry` (null: nothing) to `buffer` when it is active,
// else to the latest buffer registered for the current user; E_UNEXPECTED
// when there is none. S_OK also when the entry could not be stored.
[[nodiscard]] HRESULT WSTraceAdd(WSTraceBuffer& buffer, const WytGuiBase::Val* entry,
                                 CurrentUserLookup current_user);
// Moves the entries of an active buffer into `entries` as an array (S_OK),
// else sets it to null (S_FALSE).
[[nodiscard]] HRESULT WSTraceGet(WSTraceBuffer& buffer, WytGuiBase::Val& entries);
