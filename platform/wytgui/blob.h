// Blob: a counted block of bytes, the byte-block kind of Val. A Blob is one
// pointer to the block; the null pointer is the empty block.
#pragma once

#include "wytgui/refcount.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace WytGuiBase {

class Blob {
 public:
  // Reference count, size, then the bytes.
  struct Imp {
    std::int32_t refs;
    std::uint32_t size;

    unsigned char* GetBytes() { return reinterpret_cast<unsigned char*>(this + 1); }
    const unsigned char* GetBytes() const {
      return reinterpret_cast<const unsigned char*>(this + 1);
    }
    // A block of `size` bytes with count 1; null when out of memory.
    static Imp* Alloc(std::uint32_t size);
    static void Free(Imp* imp);
  };

  Blob() noexcept = default;
  // A copy of `bytes`; the empty Blob when out of memory or past 2^32 - 1 bytes.
  explicit Blob(std::string_view bytes);

  static Blob Share(Imp* imp) noexcept { return Blob(Holder::Share(imp)); }
  Imp* GetImp() const { return imp_.Get(); }

  std::uint32_t GetSize() const { return imp_ ? imp_->size : 0; }
  std::string_view View() const {
    return imp_ ? std::string_view(reinterpret_cast<const char*>(imp_->GetBytes()), imp_->size)
                : std::string_view();
  }

 private:
  using Holder = CountedPtr<Imp, &Imp::Free>;
  explicit Blob(Holder imp) noexcept : imp_(std::move(imp)) {}

  Holder imp_;
};

}  // namespace WytGuiBase
