// Val: the base library's dynamic value (event attributes, JSON). One 64-bit
// word laid out like the kernel value word: bits 0-6 the tag, read as a
// signed 7-bit number; bit 7 set when the word owns a reference; the payload
// is the word shifted right arithmetically by 8 (a 56-bit number or pointer).
// Counted payloads are shared between copies and freed with the last one.
#pragma once

#include "wytgui/ansistr.h"
#include "wytgui/countedarray.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct IUnknown;

namespace WytGuiBase {

class Blob;
class KVMap;
class Val;
using ValArray = CountedArray<Val>;

class Val {
 public:
  // Tags with counted payloads; every other tag is an immediate.
  enum Tag : int {
    kNull = 0,
    kInteger = 2,    // inline within 56 signed bits, else an owned box
    kFloat = 3,      // inline when the low 8 bits of the double are 0, else an owned box
    kBoolean = 4,    // immediate 0 or 1
    kString = 5,     // owned AnsiStr block; without block the empty text
    kInterface = 6,  // owned interface pointer (AddRef / Release)
    kMap = 7,        // owned KVMap record
    kArray = 8,      // owned block of Val words
    kBlob = 11,      // owned Blob block
  };
  static constexpr std::uint64_t kOwnsFlag = 0x80;

  Val() noexcept = default;
  Val(const Val& other) noexcept;
  Val(Val&& other) noexcept : word_(other.word_) { other.word_ = 0; }
  Val& operator=(const Val& other) noexcept {
    Assign(other);
    return *this;
  }
  Val& operator=(Val&& other) noexcept;
  ~Val();

  static Val FromAnsiStr(const AnsiStr& text);
  // Builds the text first.
  static Val FromCStr(const char* text);
  static Val FromInt64(std::int64_t value);
  static Val FromDouble(double value);
  static Val FromBool(bool value);
  static Val FromInterface(IUnknown* object);
  static Val FromMap(const KVMap& map);
  static Val FromArray(const ValArray& array);
  static Val FromBlob(const Blob& blob);

  int GetTag() const { return static_cast<int>((word_ & 0x7F) ^ 0x40) - 0x40; }
  std::uint64_t GetWord() const { return word_; }
  bool IsNull() const { return GetTag() == kNull; }

  // The payload of the tag, or the empty or zero form when the value has
  // another tag (integers read as doubles too).
  std::int64_t ToInt64() const;
  double ToDouble() const;
  bool ToBool() const;
  AnsiStr ToAnsiStr() const;
  KVMap ToMap() const;
  ValArray ToArray() const;
  Blob ToBlob() const;
  // Not AddRef-ed.
  IUnknown* GetInterface() const;

  // No-op on self-assignment; the new payload is linked before the old one
  // is released.
  void Assign(const Val& other) noexcept;
  // Assigns `count` words element by element; nothing when both are the same.
  static void CopyRange(Val* target, const Val* source, std::size_t count) noexcept;

  // Reports a value (a JSON member `name`) that doesn't have the expected tag.
  static void ReportInvalidType(std::string_view name, int expected, const Val& found);

 private:
  // A word holding a new reference to `pointer`.
  static Val FromPointer(int tag, void* pointer);
  // A word taking over the caller's reference to `pointer`; stops the
  // process when the pointer doesn't fit 56 signed bits.
  static Val Owning(int tag, void* pointer);
  static Val FromBox(int tag, std::int64_t bits);
  void* GetPointer() const;
  std::int64_t GetBits(int tag) const;

  std::uint64_t word_ = 0;
};
static_assert(sizeof(Val) == 8);

// Adds one reference to the payload of a word with `tag`; null does nothing.
void LinkBaseValue(int tag, void* payload);
// Drops the reference that `word` owns, freeing the payload at zero.
void ReleaseBaseValue(std::uint64_t word);

}  // namespace WytGuiBase
