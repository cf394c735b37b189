// BSTR: UTF-16 text with a 32-bit byte-length prefix before the first
// character and a terminating zero. A null BSTR is the empty text.
#pragma once

#include "com/types.h"

#include <string>
#include <string_view>
#include <utility>

using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// Zero-filled text of `bytes` bytes (rounded up to whole characters).
BSTR SysAllocStringByteLen(const char* bytes, UINT length);
void SysFreeString(BSTR text);
// Length in characters; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// Replaces *text with a new copy of `source`; false when out of memory.
bool SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length);

// UTF-8 <-> UTF-16. Malformed input becomes U+FFFD; never fails otherwise.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// New BSTR from UTF-8 text; null only when out of memory.
BSTR BstrFromUtf8(std::string_view text);
std::string Utf8FromBstr(BSTR text);
// New byte BSTR (SysStringByteLen bytes) holding `text` as Utf8FromBstr
// would give it back from BstrFromUtf8(text), without the UTF-16 form in
// between; null only when out of memory.
BSTR ByteBstrFromUtf8(std::string_view text);
inline std::u16string_view BstrView(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

// Owns one BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(std::string_view utf8) : s_(BstrFromUtf8(utf8)) {}
  explicit Bstr(std::u16string_view text)
      : s_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr& o) : s_(o.s_ ? SysAllocStringLen(o.s_, SysStringLen(o.s_)) : nullptr) {}
  Bstr(Bstr&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  ~Bstr() { SysFreeString(s_); }
  Bstr& operator=(Bstr o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }

  static Bstr Adopt(BSTR s) {
    Bstr b;
    b.s_ = s;
    return b;
  }

  BSTR Get() const { return s_; }
  BSTR* Put() {
    SysFreeString(std::exchange(s_, nullptr));
    return &s_;
  }
  BSTR Detach() { return std::exchange(s_, nullptr); }
  UINT Length() const { return SysStringLen(s_); }
  bool Empty() const { return Length() == 0; }
  std::u16string_view View() const { return BstrView(s_); }
  std::string Utf8() const { return Utf8FromBstr(s_); }

 private:
  BSTR s_ = nullptr;
};
