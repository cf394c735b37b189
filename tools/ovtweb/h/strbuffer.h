// StrBuffer: the growable byte buffer that every response text is written
// into (page data, HTML pages, script fragments). Appends never fail
// visibly: when memory runs out, or the text would reach 4 GiB, the buffer
// drops its text and records E_OUTOFMEMORY, every later append writes
// nothing, and GetString hands out the status instead of a text. Reset makes
// it usable again and keeps its grown block.
//
// Texts are bytes (UTF-8 in practice); nothing interprets multi-byte
// sequences.
#pragma once

#include "com/hresult.h"
#include "h/copybytes.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace JuxLib {
class CJuxValue;
}

class StrBuffer {
 public:
  static constexpr std::uint32_t kInitialCapacity = 65536;

  // The capacity a block grows to when it must hold `needed` bytes: a
  // quarter more plus 64 KiB, limited to what a 32-bit length can address.
  static constexpr std::uint32_t GetGrowSize(std::uint64_t needed) {
    std::uint64_t size = needed + needed / 4 + kInitialCapacity;
    return size > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(size);
  }

  // A block of kInitialCapacity bytes; E_OUTOFMEMORY when it can't be had.
  StrBuffer();
  ~StrBuffer() { Destroy(); }
  StrBuffer(const StrBuffer&) = delete;
  StrBuffer& operator=(const StrBuffer&) = delete;

  // The write position for an append that makes the text `needed` bytes
  // long, keeping the first `keep` bytes; grows the block when `needed` is
  // above the capacity. Null (and the status E_OUTOFMEMORY, the text
  // dropped) when the block can't grow.
  char* Reserve(std::uint64_t needed, std::uint32_t keep);

  // The bytes as they are.
  StrBuffer& Append(std::string_view bytes) {
    if (bytes.empty()) return *this;
    if (bytes.size() > capacity_ - length_) return AppendSlow(bytes);
    CopyBytes(data_ + length_, bytes.data(), bytes.size());
    length_ += static_cast<std::uint32_t>(bytes.size());
    return *this;
  }
  // Nothing for the byte 0.
  StrBuffer& AppendChar(char c) {
    if (c == '\0') return *this;
    if (length_ == capacity_) return AppendSlow({&c, 1});
    data_[length_++] = c;
    return *this;
  }
  StrBuffer& AppendNewline() { return AppendChar('\n'); }
  StrBuffer& AppendAnsiStr(const WytGuiBase::AnsiStr& text) { return Append(text.View()); }
  // Null is empty.
  StrBuffer& AppendCStr(const char* text) { return text ? Append(text) : *this; }
  // The characters of a kernel string (a one-element list looked through);
  // nothing for any other value.
  StrBuffer& AppendValue(const JuxLib::CJuxValue& value);

  // Escaped for a JSON or script string literal: tab, line feed, carriage
  // return, quote and backslash as backslash escapes, other control bytes
  // and DEL as U+FFFD, and "</script" in any case as "<\/script", so the
  // text can't end a script element. Well-formed UTF-8 passes; a byte that
  // starts no well-formed sequence becomes U+FFFD (as in AppendXmlText), so
  // the answer is UTF-8 whatever was stored. A zero byte ends the text; null
  // is empty.
  StrBuffer& AppendJsonString(std::string_view text);
  StrBuffer& AppendJsonString(const char* text) {
    return text != nullptr ? AppendJsonString(std::string_view(text)) : *this;
  }
  // Direct writing, for serialisers that write many small pieces: the end
  // of the text, with room for at least `count` bytes behind it up to
  // GetRoomEnd (the block grows as an append would grow it). What is
  // written there joins the text with Commit. Null, and the buffer failed
  // as an append fails it, when the block can't grow or the buffer has
  // failed already.
  char* GetRoom(std::uint64_t count);
  char* GetRoomEnd() const { return data_ + capacity_; }
  // Makes the text end at `end`, within the room GetRoom gave.
  void Commit(const char* end) { length_ = static_cast<std::uint32_t>(end - data_); }

  // The room WriteJsonString needs for a text of `size` bytes: an input
  // byte becomes at most three, and blocks are stored whole.
  static constexpr std::uint64_t GetJsonRoom(std::uint64_t size) { return 3 * size + kEscapeBlock; }
  // Writes `text` escaped as AppendJsonString does at `out`, which has
  // GetJsonRoom(text.size()) bytes of room; the end of what it wrote. The
  // text is read in blocks of kEscapeBlock bytes, so the kEscapeBlock - 1
  // bytes behind it must be readable too (a NodeValues value is).
  static char* WriteJsonString(char* out, std::string_view text);
  static constexpr std::size_t kEscapeBlock = 16;

  // Escaped for XML text and attribute values: the five markup characters as
  // entities, control bytes but tab, line feed and carriage return, DEL and
  // every byte that starts no well-formed UTF-8 sequence as U+FFFD. Null is
  // empty.
  StrBuffer& AppendXmlText(const char* text);
  // Escaped as WytGuiBase::EscapeHTML escapes, without a copy of its own:
  // & < > " and ' as entities, every other byte as it is.
  StrBuffer& AppendHtmlEscaped(std::string_view text);

  // Replaces, in place, every `byte` at or after offset `start` with `with`
  // (at least one byte; nothing otherwise), so that a text written straight
  // into the buffer can be escaped without a copy of its own.
  StrBuffer& ReplaceByteFrom(std::uint32_t start, char byte, std::string_view with);

  // Replaces `text` with a copy of the text; on a failed buffer leaves it
  // and returns the failure.
  [[nodiscard]] HRESULT GetString(WytGuiBase::AnsiStr* text) const;
  [[nodiscard]] HRESULT GetStatus() const { return status_; }
  // The text written so far; empty on a failed buffer.
  std::string_view View() const { return {data_ ? data_ : "", length_}; }
  std::uint32_t GetLength() const { return length_; }
  std::uint32_t GetCapacity() const { return capacity_; }

  // Empties the buffer and clears the status; the block stays.
  void Reset();
  // Releases the block.
  void Destroy();

 private:
  StrBuffer& AppendSlow(std::string_view bytes);
  // Drops the text and the block and records E_OUTOFMEMORY.
  void Fail();

  char* data_ = nullptr;
  std::uint32_t length_ = 0;
  std::uint32_t capacity_ = 0;
  HRESULT status_ = S_OK;
};
