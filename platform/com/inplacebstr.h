// A BSTR of short UTF-8 text held in the object itself, for a name handed to
// a call that only reads it: the many variable and header names asked per
// request then allocate nothing. Longer text is allocated as Bstr does.
#pragma once

#include "com/bstr.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class InPlaceBstr {
 public:
  explicit InPlaceBstr(std::string_view utf8);
  InPlaceBstr(const InPlaceBstr&) = delete;
  InPlaceBstr& operator=(const InPlaceBstr&) = delete;

  // Valid while this object lives; null only when out of memory.
  BSTR Get() const { return long_.Get() ? long_.Get() : const_cast<BSTR>(block_.text); }

 private:
  static constexpr std::size_t kCapacity = 63;  // units, past the zero
  // Laid out as an allocated BSTR: the byte count right before the text.
  struct Block {
    std::uint32_t bytes = 0;
    OLECHAR text[kCapacity + 1] = {};
  };
  Block block_;
  Bstr long_;
};
