#include "com/bstr.h"

#include "com/inplacebstr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - 16;

// The allocation holds the 32-bit byte count, then the characters and a zero.
BSTR AllocBytes(std::size_t bytes) {
  if (bytes > kMaxBytes) return nullptr;
  auto* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  const auto count = static_cast<std::uint32_t>(bytes);
  std::memcpy(block, &count, sizeof count);
  std::memset(block + sizeof count + bytes, 0, sizeof(OLECHAR));
  return reinterpret_cast<BSTR>(block + sizeof count);
}

char* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - sizeof(std::uint32_t); }

// Decodes one UTF-8 sequence at `i`; advances `i`. Refuses overlong forms,
// surrogates and values past U+10FFFF.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void EncodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr std::size_t kBlock = 8;

// Whether the kBlock bytes at `p` are all ASCII.
bool IsAsciiBlock(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080u) == 0;
}

// Whether the kBlock units at `p` are all ASCII.
bool IsAsciiBlock(const char16_t* p) {
  std::uint64_t words[2];
  std::memcpy(words, p, sizeof words);
  return ((words[0] | words[1]) & 0xFF80FF80FF80FF80u) == 0;
}

// Writes `text` as UTF-16 to `out`, which has room for one unit per byte:
// no sequence gives more units than it has bytes. Returns the units written.
std::size_t WriteUtf16(std::string_view text, char16_t* out) {
  char16_t* next = out;
  for (std::size_t i = 0; i < text.size();) {
    // Names and header values are mostly ASCII: eight bytes at a time.
    if (text.size() - i >= kBlock && IsAsciiBlock(text.data() + i)) {
      for (std::size_t k = 0; k < kBlock; ++k) {
        next[k] = static_cast<unsigned char>(text[i + k]);
      }
      next += kBlock;
      i += kBlock;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      *next++ = static_cast<char16_t>(text[i++]);
      continue;
    }
    const char32_t cp = DecodeUtf8(text, i);
    if (cp >= 0x10000) {
      *next++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      *next++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      *next++ = static_cast<char16_t>(cp);
    }
  }
  return static_cast<std::size_t>(next - out);
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  BSTR s = AllocBytes(std::size_t{length} * sizeof(OLECHAR));
  if (!s) return nullptr;
  if (text) {
    std::memcpy(s, text, std::size_t{length} * sizeof(OLECHAR));
  } else {
    std::memset(s, 0, std::size_t{length} * sizeof(OLECHAR));
  }
  return s;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<OLECHAR>::length(text)));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT length) {
  BSTR s = AllocBytes(length);
  if (!s) return nullptr;
  if (bytes) {
    std::memcpy(s, bytes, length);
  } else {
    std::memset(s, 0, length);
  }
  // Terminate the last whole character too when the byte count is odd.
  reinterpret_cast<char*>(s)[length] = 0;
  return s;
}

void SysFreeString(BSTR text) {
  if (text) std::free(BlockOf(text));
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  std::uint32_t count;
  std::memcpy(&count, BlockOf(text), sizeof count);
  return count;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

bool SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length) {
  BSTR fresh = SysAllocStringLen(source, length);
  if (!fresh) return false;
  SysFreeString(*text);
  *text = fresh;
  return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  out.resize(WriteUtf16(text, out.data()));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  // The ASCII head is copied in place; the rest, if any, appended.
  std::string out(text.size(), '\0');
  std::size_t i = 0;
  for (; text.size() - i >= kBlock && IsAsciiBlock(text.data() + i); i += kBlock) {
    for (std::size_t k = 0; k < kBlock; ++k) out[i + k] = static_cast<char>(text[i + k]);
  }
  for (; i < text.size() && text[i] < 0x80; ++i) out[i] = static_cast<char>(text[i]);
  if (i == text.size()) return out;
  out.resize(i);
  for (; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    EncodeUtf8(cp, out);
  }
  return out;
}

BSTR BstrFromUtf8(std::string_view text) {
  // Room for one unit per byte; the count is set to what was written.
  BSTR s = AllocBytes(text.size() * sizeof(OLECHAR));
  if (!s) return nullptr;
  const std::size_t units = WriteUtf16(text, s);
  s[units] = 0;
  const auto count = static_cast<std::uint32_t>(units * sizeof(OLECHAR));
  std::memcpy(BlockOf(s), &count, sizeof count);
  return s;
}

std::string Utf8FromBstr(BSTR text) { return Utf16ToUtf8(BstrView(text)); }

BSTR ByteBstrFromUtf8(std::string_view text) {
  // ASCII, as header values mostly are, comes back unchanged. One pass
  // gathers the high bits of every byte, without a branch per block.
  unsigned char high = 0;
  for (const char c : text) high |= static_cast<unsigned char>(c);
  if (high < 0x80) return SysAllocStringByteLen(text.data(), static_cast<UINT>(text.size()));
  const std::string wellformed = Utf16ToUtf8(Utf8ToUtf16(text));
  return SysAllocStringByteLen(wellformed.data(), static_cast<UINT>(wellformed.size()));
}

// Here rather than in a file of its own: it writes with this file's UTF-16
// writer.
InPlaceBstr::InPlaceBstr(std::string_view utf8) {
  static_assert(offsetof(Block, text) == sizeof(std::uint32_t), "the count precedes the text");
  if (utf8.size() > kCapacity) {
    long_ = Bstr(utf8);
    return;
  }
  const std::size_t units = WriteUtf16(utf8, block_.text);
  block_.text[units] = 0;
  block_.bytes = static_cast<std::uint32_t>(units * sizeof(OLECHAR));
}
