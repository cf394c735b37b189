#include "h/strbuffer.h"

#include "h/juxvalue.h"
#include "wytgui/escape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// What an escaping writer does with one input byte.
enum class ByteAction : std::uint8_t {
  kPass,     // copied
  kEnd,      // the terminating zero
  kReplace,  // replaced by its text in the rules
  kLess,     // '<' of a possible "</script"
  kHigh,     // the lead of a UTF-8 sequence, copied whole; U+FFFD when it is none
};

struct EscapeRules {
  std::array<ByteAction, 256> actions{};
  std::array<std::string_view, 256> replacements{};
  // The bytes from 0x20 on that don't pass, for the scan a block at a time;
  // every byte below 0x20 stops it anyway.
  std::array<unsigned char, 8> stops{};
  std::size_t stop_count = 0;
  // The most bytes one input byte becomes.
  std::size_t expansion = 1;

  constexpr void Replace(char byte, std::string_view with) {
    actions[static_cast<unsigned char>(byte)] = ByteAction::kReplace;
    replacements[static_cast<unsigned char>(byte)] = with;
  }
};

struct Replacement {
  char byte;
  std::string_view with;
};

// Control bytes and DEL become U+FFFD, except tab, line feed and carriage
// return, which pass unless `replacements` names them.
constexpr EscapeRules MakeRules(std::initializer_list<Replacement> replacements,
                                bool guard_script_end) {
  EscapeRules rules;
  rules.actions[0] = ByteAction::kEnd;
  for (unsigned char byte = 0x01; byte < 0x20; ++byte) rules.Replace(byte, "\xEF\xBF\xBD");
  rules.Replace(0x7F, "\xEF\xBF\xBD");
  rules.actions['\t'] = rules.actions['\n'] = rules.actions['\r'] = ByteAction::kPass;
  for (const Replacement& r : replacements) rules.Replace(r.byte, r.with);
  if (guard_script_end) {
    rules.actions['<'] = ByteAction::kLess;
    rules.expansion = 2;
  }
  // The text goes out as UTF-8: a byte that starts no well-formed sequence
  // (text stored before it was checked) becomes U+FFFD, never a byte a
  // strict reader refuses the whole answer for.
  for (std::size_t byte = 0x80; byte < rules.actions.size(); ++byte) {
    rules.actions[byte] = ByteAction::kHigh;
  }
  rules.expansion = std::max<std::size_t>(rules.expansion, 3);
  for (std::size_t byte = 0; byte < 0x80; ++byte) {
    if (rules.actions[byte] == ByteAction::kReplace) {
      rules.expansion = std::max(rules.expansion, rules.replacements[byte].size());
    }
    if (byte >= 0x20 && rules.actions[byte] != ByteAction::kPass) {
      rules.stops[rules.stop_count++] = static_cast<unsigned char>(byte);
    }
  }
  return rules;
}

constexpr EscapeRules kJsonRules =
    MakeRules({{'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}, {'"', "\\\""}, {'\\', "\\\\"}}, true);
constexpr EscapeRules kXmlRules = MakeRules(
    {{'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}}, false);
static_assert(StrBuffer::GetJsonRoom(1) == kJsonRules.expansion + StrBuffer::kEscapeBlock);

// Whether `less` starts "</script" in any letter case before `end`.
bool StartsScriptEndTag(const char* less, const char* end) {
  static constexpr std::string_view kTag = "/script";
  if (static_cast<std::size_t>(end - less) <= kTag.size()) return false;
  for (std::size_t i = 0; i < kTag.size(); ++i) {
    char c = less[i + 1];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTag[i]) return false;
  }
  return true;
}

constexpr std::size_t kBlockSize = StrBuffer::kEscapeBlock;
using Block = unsigned char __attribute__((vector_size(kBlockSize)));
static_assert(kBlockSize == 2 * sizeof(std::uint64_t));

// The position in the block of the first byte that may need more than a
// copy (one below 0x20 or one of the rules' stops), kBlockSize when none.
// The rules are a constant, so that the stops are too.
template <const EscapeRules& kRules>
std::size_t FirstStop(const Block& bytes) {
  Block found = reinterpret_cast<Block>(bytes < 0x20) | reinterpret_cast<Block>(bytes >= 0x80);
  for (std::size_t i = 0; i < kRules.stop_count; ++i) {
    found |= reinterpret_cast<Block>(bytes == kRules.stops[i]);
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &found, sizeof halves);
  if (halves[0] != 0) return static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
  if (halves[1] != 0) return 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
  return kBlockSize;
}

// Writes the bytes from `p` to `end` at `out` by kRules, up to a zero
// byte, and answers the end of what it wrote; `p` is left at `end` (past
// it by the rest of a UTF-8 sequence that starts before it) or on the zero
// byte. A "</script" is looked for up to `text_end`. Blocks are
// read from `p` on, so the kBlockSize - 1 bytes behind `end` are read too,
// and stored whole: `out` has room for kRules.expansion bytes per byte and
// a block more.
template <const EscapeRules& kRules>
char* WriteEscaped(char* out, const char*& p, const char* end, const char* text_end) {
  while (p < end) {
    Block bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    std::memcpy(out, &bytes, sizeof bytes);
    const auto rest = static_cast<std::size_t>(end - p);
    const std::size_t passing = FirstStop<kRules>(bytes);
    if (passing >= rest) {
      p = end;
      return out + rest;
    }
    p += passing;
    out += passing;
    if (passing == kBlockSize) continue;
    const auto byte = static_cast<unsigned char>(*p);
    switch (kRules.actions[byte]) {
      case ByteAction::kPass:
        *out++ = static_cast<char>(byte);
        break;
      case ByteAction::kEnd:
        return out;
      case ByteAction::kReplace: {
        const std::string_view with = kRules.replacements[byte];
        std::memcpy(out, with.data(), with.size());
        out += with.size();
        break;
      }
      case ByteAction::kLess:
        *out++ = '<';
        if (StartsScriptEndTag(p, text_end)) *out++ = '\\';
        break;
      case ByteAction::kHigh: {
        // A sequence may run past `end` into the rest of the text, never
        // past `text_end`.
        const std::size_t length = WytGuiBase::Utf8SequenceLength(
            std::string_view(p, static_cast<std::size_t>(text_end - p)), 0);
        if (length == 0) {
          std::memcpy(out, "\xEF\xBF\xBD", 3);
          out += 3;
          break;
        }
        std::memcpy(out, p, length);
        out += length;
        p += length - 1;
        break;
      }
    }
    ++p;
  }
  return out;
}

// Appends `text` by kRules through the buffer's room. Blocks are read from
// the text itself while a whole one lies inside it, so the text is written
// in slices of at most kSliceSize bytes, each in room of its own (a long
// text never asks for its whole worst case at once), and the short rest
// from a padded copy.
template <const EscapeRules& kRules>
void AppendEscaped(StrBuffer& buffer, std::string_view text) {
  constexpr std::size_t kSliceSize = 16384;
  const char* p = text.data();
  const char* const text_end = p + text.size();
  const char* const blocks_end = text.size() >= kBlockSize ? text_end - (kBlockSize - 1) : p;
  while (p < blocks_end) {
    const char* slice_end =
        static_cast<std::size_t>(blocks_end - p) > kSliceSize ? p + kSliceSize : blocks_end;
    char* out = buffer.GetRoom(kRules.expansion * (slice_end - p) + kBlockSize);
    if (out == nullptr) return;
    buffer.Commit(WriteEscaped<kRules>(out, p, slice_end, text_end));
    if (p < slice_end) return;
  }
  if (p >= text_end) return;
  char rest[2 * kBlockSize] = {};
  const auto size = static_cast<std::size_t>(text_end - p);
  std::memcpy(rest, p, size);
  char* out = buffer.GetRoom(kRules.expansion * size + kBlockSize);
  if (out == nullptr) return;
  const char* q = rest;
  buffer.Commit(WriteEscaped<kRules>(out, q, rest + size, rest + size));
}

}  // namespace

StrBuffer::StrBuffer() {
  data_ = static_cast<char*>(std::malloc(kInitialCapacity));
  if (data_ == nullptr) {
    status_ = E_OUTOFMEMORY;
    return;
  }
  data_[0] = '\0';
  capacity_ = kInitialCapacity;
}

char* StrBuffer::Reserve(std::uint64_t needed, std::uint32_t keep) {
  if (needed > UINT32_MAX) {
    Fail();
    return nullptr;
  }
  if (needed > capacity_) {
    std::uint32_t capacity = GetGrowSize(needed);
    auto* data = static_cast<char*>(std::malloc(capacity));
    if (data == nullptr) {
      Fail();
      return nullptr;
    }
    if (keep != 0) std::memcpy(data, data_, keep);
    std::free(data_);
    data_ = data;
    capacity_ = capacity;
  }
  return data_ ? data_ + keep : nullptr;
}

StrBuffer& StrBuffer::AppendSlow(std::string_view bytes) {
  if (FAILED(status_)) return *this;
  std::uint32_t old_length = length_;
  char* target = Reserve(std::uint64_t{old_length} + bytes.size(), old_length);
  if (target == nullptr) {
    Fail();
    return *this;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  length_ = old_length + static_cast<std::uint32_t>(bytes.size());
  return *this;
}

StrBuffer& StrBuffer::AppendValue(const JuxLib::CJuxValue& value) {
  return AppendAnsiStr(JuxLib::CJuxString::ToAnsiStr(value));
}

StrBuffer& StrBuffer::AppendJsonString(std::string_view text) {
  AppendEscaped<kJsonRules>(*this, text);
  return *this;
}

char* StrBuffer::WriteJsonString(char* out, std::string_view text) {
  const char* p = text.data();
  return WriteEscaped<kJsonRules>(out, p, p + text.size(), p + text.size());
}

char* StrBuffer::GetRoom(std::uint64_t count) {
  if (FAILED(status_)) return nullptr;
  if (count <= capacity_ - length_) return data_ + length_;
  return Reserve(std::uint64_t{length_} + count, length_);
}

StrBuffer& StrBuffer::AppendXmlText(const char* text) {
  if (text != nullptr) AppendEscaped<kXmlRules>(*this, text);
  return *this;
}

StrBuffer& StrBuffer::AppendHtmlEscaped(std::string_view text) {
  static constexpr std::array<std::string_view, 256> kEntities = [] {
    std::array<std::string_view, 256> entities{};
    entities['&'] = "&amp;";
    entities['<'] = "&lt;";
    entities['>'] = "&gt;";
    entities['"'] = "&quot;";
    entities['\''] = "&#39;";
    return entities;
  }();
  static constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    for (std::size_t byte = 0; byte < escaped.size(); ++byte)
      escaped[byte] = !kEntities[byte].empty();
    return escaped;
  }();
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!kEscaped[bytes[i]]) continue;
    Append(text.substr(start, i - start)).Append(kEntities[bytes[i]]);
    start = i + 1;
  }
  return Append(text.substr(start));
}

StrBuffer& StrBuffer::ReplaceByteFrom(std::uint32_t start, char byte, std::string_view with) {
  if (FAILED(status_) || start >= length_ || with.empty()) return *this;
  std::size_t count = 0;
  for (const char* p = data_ + start;
       (p = static_cast<const char*>(std::memchr(p, byte, data_ + length_ - p))) != nullptr; ++p) {
    ++count;
  }
  if (count == 0) return *this;
  const std::uint64_t length = length_ + std::uint64_t{count} * (with.size() - 1);
  if (Reserve(length, length_) == nullptr) return *this;
  const char* const first = data_ + start;
  // From the back, so that every byte moves once and lands past what is
  // still to be read.
  const char* read_end = data_ + length_;
  char* write_end = data_ + length;
  for (; count > 0; --count) {
    const auto* found = static_cast<const char*>(memrchr(first, byte, read_end - first));
    const auto tail = static_cast<std::size_t>(read_end - found - 1);
    write_end -= tail;
    std::memmove(write_end, found + 1, tail);
    write_end -= with.size();
    std::memcpy(write_end, with.data(), with.size());
    read_end = found;
  }
  length_ = static_cast<std::uint32_t>(length);
  return *this;
}

HRESULT StrBuffer::GetString(WytGuiBase::AnsiStr* text) const {
  if (FAILED(status_)) return status_;
  *text = WytGuiBase::AnsiStr(View());
  return status_;
}

void StrBuffer::Reset() {
  length_ = 0;
  status_ = S_OK;
  if (data_ != nullptr) data_[0] = '\0';
}

void StrBuffer::Destroy() {
  std::free(data_);
  data_ = nullptr;
  length_ = capacity_ = 0;
}

void StrBuffer::Fail() {
  Destroy();
  status_ = E_OUTOFMEMORY;
}
