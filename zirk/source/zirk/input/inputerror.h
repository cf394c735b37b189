// Request input that cannot be read: a bad percent escape, a zero byte, a
// multipart body that breaks off or whose part headers make no sense. The
// failure is the kernel error JuxId_ErrUnreadableInput, whose text the error
// answer shows: "The request cannot be read: <reason>". A reason says what
// is wrong and where ("invalid percent escape at byte 6", counting from 0 at
// the first byte of the query or body) but never quotes the request's bytes,
// which may hold what the client keeps secret.
#pragma once

#include "com/hresult.h"

#include <cstdint>
#include <string_view>

// Sends `reason` as every engine error is sent and sets the thread's kernel
// error to JuxId_ErrUnreadableInput with it; answers the error's code.
[[nodiscard]] HRESULT ReportUnreadableInput(std::string_view reason);

// "zero byte at byte <offset>".
[[nodiscard]] HRESULT ReportZeroByte(std::uint64_t offset);
