// Inside the base library: file descriptor helpers of the file, stream,
// trace and event-log code, beside the descriptor type and the read and
// write loops of com/filedescriptor.h. Failures leave errno set.
#pragma once

#include "com/filedescriptor.h"

#include <cstddef>
#include <string>

namespace WytGuiBase {

// Opens for writing from the start, creating or truncating the file.
int OpenForWrite(const std::string& path);
// Opens for appending, creating the file (owner only) when it is missing.
int OpenForAppend(const std::string& path);
// Closes and tells whether buffered data reached the file.
bool CloseFile(int fd);
// Writes every byte and closes, also after a failed write; errno tells of
// the first failure.
bool WriteAllAndClose(int fd, const char* data, std::size_t size);

}  // namespace WytGuiBase
