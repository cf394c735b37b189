// AnsiStr: the system's counted UTF-8 text. An AnsiStr is one pointer to a
// text block; the null pointer is the empty text. Copies share the block;
// a holder that changes a shared block copies it first.
#pragma once

#include "wytgui/refcount.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace WytGuiBase {

class AnsiStr {
 public:
  // The text block. The kernel value word holds the same blocks, so this
  // layout is fixed: the reference count, the capacity and the length words,
  // then the zero-terminated characters.
  struct Imp {
    std::int32_t refs;
    // Characters that fit, without the terminating zero.
    std::uint32_t capacity;
    // 0 with a non-zero first character: not measured yet.
    std::uint32_t length;

    char* GetChars() { return reinterpret_cast<char*>(this + 1); }
    const char* GetChars() const { return reinterpret_cast<const char*>(this + 1); }
    // The length, measured when the field doesn't hold it.
    std::uint32_t GetLength() const;

    // A block of `capacity` holding the empty text, with count 1; null when
    // out of memory.
    static Imp* Alloc(std::uint32_t capacity);
    // A block of `capacity` with count 1 whose length field is `length` and
    // that starts with `copy` characters of `chars` (zero-terminated there);
    // the caller writes the rest. Null when out of memory.
    static Imp* Init(std::uint32_t capacity, std::uint32_t length, const char* chars,
                     std::uint32_t copy);
    // The capacity of a grown block that must hold `needed` characters; a
    // `hint` of at least `needed` is the size the caller expects to reach.
    static std::uint32_t GetExtendSize(std::uint64_t needed, std::uint32_t hint);
    // Frees a block whose count reached zero.
    static void Free(Imp* imp);
    // The characters of the empty text, shared by every null block.
    static const char* GetEmpty();
    // Reports an append of `added` characters to `length` ones that would
    // reach 2^32 characters.
    static void ReportOverflow(std::uint64_t length, std::uint64_t added);
  };
  static_assert(sizeof(Imp) == 12);

  static constexpr std::size_t npos = std::string_view::npos;

  AnsiStr() noexcept = default;
  // Copies of the characters; null is the empty text.
  explicit AnsiStr(const char* text);
  explicit AnsiStr(std::string_view text);

  // An AnsiStr holding one more reference to `imp`.
  static AnsiStr Share(Imp* imp) noexcept { return AnsiStr(Holder::Share(imp)); }
  // An AnsiStr taking over the caller's reference to `imp`.
  static AnsiStr Adopt(Imp* imp) noexcept { return AnsiStr(Holder::Adopt(imp)); }
  Imp* GetImp() const { return imp_.Get(); }
  // Hands the reference over to the caller and leaves this text empty.
  Imp* Detach() noexcept { return imp_.Detach(); }

  const char* GetChars() const { return imp_ ? imp_->GetChars() : Imp::GetEmpty(); }
  std::uint32_t GetLength() const { return imp_ ? imp_->GetLength() : 0; }
  bool IsEmpty() const { return GetChars()[0] == '\0'; }
  std::string_view View() const { return {GetChars(), GetLength()}; }

  // Links `other`'s block, releases this one's, and shares `other`'s (the
  // copy assignment does the same).
  void AssignShared(const AnsiStr& other) noexcept { imp_ = other.imp_; }
  // Drops the block (freed at zero); the text becomes empty.
  void Release() noexcept { imp_.Reset(); }
  // Replaces the text with a copy of `text`, in place when the block is
  // unshared and big enough.
  void Copy(std::string_view text);

  // Appending. An append that would make the text reach 2^32 characters, or
  // that cannot get memory, leaves the text unchanged (the first is reported
  // through Imp::ReportOverflow). `hint` is passed to Imp::GetExtendSize.
  void AppendSlice(const char* chars, std::size_t length, std::uint32_t hint = 0);
  void AppendAnsiStr(const AnsiStr& other) { AppendSlice(other.GetChars(), other.GetLength()); }
  void AppendCStr(const char* text);
  void Append(std::string_view text) { AppendSlice(text.data(), text.size()); }
  // Nothing for the zero character.
  void AppendChar(char c);

  // New texts; the operands stay unchanged.
  AnsiStr Concat(const AnsiStr& other) const;
  AnsiStr ConcatCStr(const char* text) const;
  AnsiStr ConcatChar(char c) const;
  static AnsiStr ConcatCStrAnsiStr(const char* text, const AnsiStr& other);

  // Byte comparison as unsigned bytes: <0, 0 or >0. With `ignoreCase` ASCII
  // letters compare without regard to case.
  static int Compare(std::string_view a, std::string_view b, bool ignore_case = false);
  // Compare of at most the first `n` bytes.
  static int NCompare(std::string_view a, std::string_view b, std::size_t n,
                      bool ignore_case = false);

  // Byte offset of the first occurrence of `what` at or after `start`, or
  // npos. An empty `what` is found at `start` (when inside the text).
  std::size_t Find(std::string_view what, std::size_t start = 0, bool ignore_case = false) const;
  // Byte offset of the last occurrence of `what`, or npos.
  std::size_t FindLast(std::string_view what, bool ignore_case = false) const;
  // Replaces every occurrence of `what` (not empty), left to right and not
  // overlapping; the number of replacements.
  std::size_t Replace(std::string_view what, std::string_view with);
  // Replaces every `what` byte by `with`; a zero `with` deletes them.
  std::size_t Replace(char what, char with);
  // Removes up to `count` bytes from `start`.
  void Delete(std::size_t start, std::size_t count);
  // Cuts the text to at most `length` bytes.
  void Trunc(std::size_t length);
  // Letter case of ASCII letters and of the Latin-1 letters (two-byte UTF-8).
  void ToLower();
  void ToUpper();

  // Byte offset of the character with index `charIndex` (UTF-8), the length
  // when the text has fewer characters.
  std::size_t GetByteInx(std::size_t char_index) const;
  // Number of UTF-8 characters (a stray continuation byte counts as one).
  std::size_t GetCharLen() const;

  friend bool operator==(const AnsiStr& a, const AnsiStr& b) { return a.View() == b.View(); }

 private:
  using Holder = CountedPtr<Imp, &Imp::Free>;
  explicit AnsiStr(Holder imp) noexcept : imp_(std::move(imp)) {}
  // Makes the block unshared and able to hold `capacity` characters, keeping
  // the text; false when out of memory.
  bool MakeWritable(std::uint32_t capacity);

  Holder imp_;
};
static_assert(sizeof(AnsiStr) == sizeof(void*));

// Whether `text` has at least one character.
inline bool IsNonEmptyString(const AnsiStr& text) { return !text.IsEmpty(); }

// Copies `count` bytes of `source` to `target` and writes a zero byte behind.
void CopyCharsTerminated(char* target, const char* source, std::size_t count);

}  // namespace WytGuiBase
