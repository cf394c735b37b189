// ISequentialStream: reading and writing bytes in order.
#pragma once

#include "com/unknown.h"

struct ISequentialStream : IUnknown {
  static constexpr IID kIid = MakeGuid("0C733A30-2A1C-11CE-ADE5-00AA0044773D");
  // Reads up to `size` bytes into `data`; `*read` (when given) receives the
  // count, which is 0 at the end. S_FALSE when fewer bytes than asked came.
  virtual HRESULT Read(void* data, ULONG size, ULONG* read) = 0;
  // Writes `size` bytes; `*written` (when given) receives the count.
  virtual HRESULT Write(const void* data, ULONG size, ULONG* written) = 0;

 protected:
  ~ISequentialStream() = default;
};

inline constexpr const IID& IID_ISequentialStream = ISequentialStream::kIid;
