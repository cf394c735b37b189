#include "input/urlencodedreader.h"

#include "h/engineerror.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace {

constexpr std::array<bool, 256> kSpecialBytes = [] {
  std::array<bool, 256> special{};
  for (unsigned char byte : {'\0', '%', '&', '+', '=', '?'}) special[byte] = true;
  return special;
}();

bool IsSpecial(char byte) { return kSpecialBytes[static_cast<unsigned char>(byte)]; }

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

HRESULT Fail(const std::string& message) {
  return ReportEngineErrorText(fmt::format("load url-encoded: {}", message).c_str());
}

// The two hex digits after a '%', appended as their byte.
HRESULT AppendEscaped(ReadBuffer& reader, std::string& text) {
  char first = 0;
  char second = 0;
  HRESULT result = reader.TakeByte(first);
  if (result == S_FALSE) return Fail("hex digit 1 missing at eof");
  if (FAILED(result)) return result;
  result = reader.TakeByte(second);
  if (result == S_FALSE) return Fail("hex digit 2 missing at eof");
  if (FAILED(result)) return result;
  const int high = HexValue(first);
  const int low = HexValue(second);
  if (high < 0 || low < 0) return Fail(fmt::format("hex digits invalid \"%{}{}\"", first, second));
  text += static_cast<char>(high * 16 + low);
  return S_OK;
}

class PairDecoder {
 public:
  explicit PairDecoder(RequestPairs& pairs) : pairs_(pairs) {}

  // Handles the special byte `byte` that the reader just gave.
  HRESULT Special(char byte, ReadBuffer& reader) {
    switch (byte) {
      case '+': text_ += ' '; return S_OK;
      case '%': return AppendEscaped(reader, text_);
      case '=': return NameEnds();
      case '\0': return Fail("zero byte encountered");
      default: return PairEnds();  // '&' and '?'
    }
  }
  void Append(std::string_view bytes) { text_.append(bytes); }
  void Finish() { PairEnds(); }

 private:
  HRESULT NameEnds() {
    pending_ = !text_.empty();
    if (pending_) name_ = WytGuiBase::AnsiStr(text_);
    text_.clear();
    return S_OK;
  }
  HRESULT PairEnds() {
    if (pending_) pairs_.Append(std::move(name_), WytGuiBase::AnsiStr(text_));
    pending_ = false;
    text_.clear();
    return S_OK;
  }

  RequestPairs& pairs_;
  std::string text_;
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
    reader.Consume(1);
    const HRESULT result = decoder.Special(window[run], reader);
    if (FAILED(result)) return result;
  }
  decoder.Finish();
  return S_OK;
}
