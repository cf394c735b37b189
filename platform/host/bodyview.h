// IBodyView: a request body held whole, in memory or in a file mapped into
// memory, offered by its stream beside ISequentialStream so that a reader
// can take the bytes where they lie instead of copying them out.
#pragma once

#include "com/unknown.h"

#include <cstddef>

struct IBodyView : IUnknown {
  static constexpr IID kIid = MakeGuid("26ECAD3F-7D18-4F4F-AAB4-A8192B30415C");

  // The bytes the stream has not handed out yet. They stay valid and
  // unchanged while the stream lives; taking them does not move the stream.
  virtual HRESULT GetView(const char** data, std::size_t* size) = 0;

 protected:
  ~IBodyView() = default;
};
