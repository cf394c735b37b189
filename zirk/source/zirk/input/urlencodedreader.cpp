/*
 * Decodes the input in one pass over the windows of a ReadBuffer. Runs of ordinary bytes are
 * appended in bulk, and each special byte goes to PairDecoder, which keeps the text being built,
 * the pending name and the place of an escaped zero between windows, so a pair may span any number
 * of fills. The first failure ends the read, and the end of the input closes the last pair.
 */
#include "input/urlencodedreader.h"

#include "input/inputerror.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

// Built at compile time, so the scan costs one lookup per byte. The zero byte is listed so that it
// stops a run and gets reported instead of being copied.
constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  for (unsigned char byte : {'\0', '%', '&', '+', '=', '?'}) special[byte] = true;
  return special;
}();

// Without the cast, a byte from 0x80 up would be a negative index wherever char is signed.
bool IsSpecial(char byte) { return kSpecialBytes[static_cast<unsigned char>(byte)]; }

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

HRESULT InvalidEscape(std::uint64_t offset) {
  return ReportUnreadableInput(fmt::format("invalid percent escape at byte {}", offset));
}

// The two hex digits after the '%' at `offset`, appended as their byte.
HRESULT AppendEscaped(ReadBuffer& reader, std::uint64_t offset, std::string& text) {
  char digits[2];
  // The digits come through TakeByte and not from the current window, so an escape cut by a
  // window's end still decodes. S_FALSE marks the end of the input and is a success code, so it
  // needs its own test.
  for (char& digit : digits) {
    const HRESULT result = reader.TakeByte(digit);
    if (FAILED(result)) return result;
    if (result == S_FALSE || HexValue(digit) < 0) return InvalidEscape(offset);
  }
  // "%2b" gives 2 * 16 + 11 = 43, a '+'. It goes straight into the text and never reaches Special,
  // so it stays a plus sign.
  text += static_cast<char>(HexValue(digits[0]) * 16 + HexValue(digits[1]));
  return S_OK;
}

class PairDecoder {
 public:
  explicit PairDecoder(RequestPairs& pairs) : pairs_(pairs) {}

  // Handles the special byte `byte` at `offset` that the reader just gave.
  HRESULT Special(char byte, std::uint64_t offset, ReadBuffer& reader) {
    switch (byte) {
      case '+':
        text_ += ' ';
        return S_OK;
      case '%':
        return Unescape(offset, reader);
      case '=':
        return NameEnds();
      case '\0':
        return ReportZeroByte(offset);
      default:
        return PairEnds();  // '&' and '?'
    }
  }
  void Append(std::string_view bytes) { text_.append(bytes); }
  void Finish() { PairEnds(); }

 private:
  // A name is a zero-terminated text wherever it goes (a dictionary key, a
  // page), so an escaped zero byte in one is refused; a value keeps it.
  HRESULT Unescape(std::uint64_t offset, ReadBuffer& reader) {
    const HRESULT result = AppendEscaped(reader, offset, text_);
    // Only the first zero's offset is kept for the message. After a success the text holds at
    // least the byte just appended, so back() is valid.
    if (SUCCEEDED(result) && text_.back() == '\0' && !escaped_zero_) escaped_zero_ = offset;
    return result;
  }
  HRESULT NameEnds() {
    if (escaped_zero_) {
      return ReportUnreadableInput(fmt::format("zero byte in a name at byte {}", *escaped_zero_));
    }
    // In "a==b" the second '=' finds an empty text and drops the pending a, so b has no name to
    // join. In "a=b=c" the text b replaces a as the name.
    pending_ = !text_.empty();
    if (pending_) name_ = WytGuiBase::AnsiStr(text_);
    TextEnds();
    return S_OK;
  }
  HRESULT PairEnds() {
    // name_ is moved from here and not read again until NameEnds has assigned it, because pending_
    // is cleared next.
    if (pending_) pairs_.Append(std::move(name_), WytGuiBase::AnsiStr(text_));
    pending_ = false;
    TextEnds();
    return S_OK;
  }
  void TextEnds() {
    text_.clear();
    // Forgotten with its text, so that a zero in one value does not fail the name that follows.
    escaped_zero_.reset();
  }

  RequestPairs& pairs_;
  std::string text_;
  // Where the first escaped zero byte of text_ stands.
  std::optional<std::uint64_t> escaped_zero_;
  WytGuiBase::AnsiStr name_;
  bool pending_ = false;
};

}  // namespace

HRESULT ReadURLEncodedPairs(ReadBuffer& reader, RequestPairs& pairs) {
  PairDecoder decoder(pairs);
  for (;;) {
    const HRESULT filled = reader.Fill();
    if (FAILED(filled)) return filled;
    if (filled == S_FALSE) break;
    const std::string_view window = reader.Window();
    std::size_t run = 0;
    while (run < window.size() && !IsSpecial(window[run])) ++run;
    decoder.Append(window.substr(0, run));
    reader.Consume(run);
    if (run == window.size()) continue;
    // Taken before the special byte is consumed, so that errors name the '%' itself: 6 for
    // "a=1&x=%zq&b=2".
    const std::uint64_t offset = reader.GetOffset();
    reader.Consume(1);
    // The window is still read after Consume, so Consume must leave its bytes in place. The byte
    // is passed by value, before an escape can make the reader fill again.
    if (HRESULT result = decoder.Special(window[run], offset, reader); FAILED(result))
      return result;
  }
  // The last pair has no separator behind it and is appended here. The failure returns above skip
  // this, so a half-read pair is dropped.
  decoder.Finish();
  return S_OK;
}
