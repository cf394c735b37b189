// The response file of a page rendered without a web server: the page text
// written through a memory file of the base library, and reported as an
// engine error when it cannot be.
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"
#include "wytgui/file.h"
#include "wytgui/memoryfile.h"

#include <cstddef>

class ResponseFile {
 public:
  // Opens `file` for writing (emptied); false with the last error set.
  bool Open(const WytGuiBase::File& file) { return memory_.Create(file); }
  // Appends at the current position, growing the file first when needed:
  // false with the last error set when it cannot grow, and with
  // ERROR_INVALID_DATA when the position would overflow.
  bool Append(const char* bytes, std::size_t length);
  // Writes what was appended and closes; false when writing failed.
  bool Close() { return memory_.Close(); }

 private:
  WytGuiBase::MemoryFile memory_;
  std::size_t position_ = 0;
};

// Writes `text` as the whole of `file`. A failure is reported as the engine
// error "cannot open|write|close response file: file <path>, error <last
// system error>" and is the result.
[[nodiscard]] HRESULT WriteResponseFile(const WytGuiBase::File& file,
                                        const WytGuiBase::AnsiStr& text);
