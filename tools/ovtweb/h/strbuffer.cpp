#include "h/strbuffer.h"

#include "h/juxvalue.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// What an escaping appender does with one input byte.
enum class ByteAction : std::uint8_t {
  kPass,     // copied in the pending run
  kEnd,      // the terminating zero
  kReplace,  // replaced by its text in the rules
  kLess,     // '<' of a possible "</script"
};

struct EscapeRules {
  std::array<ByteAction, 256> actions{};
  std::array<std::string_view, 256> replacements{};
  // The bytes from 0x20 on that don't pass, each repeated over a word, for
  // the scan eight bytes at a time; every byte below 0x20 stops it anyway.
  std::array<std::uint64_t, 8> stops{};
  std::size_t stop_count = 0;

  constexpr void Replace(char byte, std::string_view with) {
    actions[static_cast<unsigned char>(byte)] = ByteAction::kReplace;
    replacements[static_cast<unsigned char>(byte)] = with;
  }
};

struct Replacement {
  char byte;
  std::string_view with;
};

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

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
  if (guard_script_end) rules.actions['<'] = ByteAction::kLess;
  for (std::size_t byte = 0x20; byte < rules.actions.size(); ++byte) {
    if (rules.actions[byte] != ByteAction::kPass) rules.stops[rules.stop_count++] = byte * kOnes;
  }
  return rules;
}

constexpr EscapeRules kJsonRules =
    MakeRules({{'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}, {'"', "\\\""}, {'\\', "\\\\"}}, true);
constexpr EscapeRules kXmlRules = MakeRules(
    {{'"', "&quot;"}, {'&', "&amp;"}, {'\'', "&apos;"}, {'<', "&lt;"}, {'>', "&gt;"}}, false);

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

// Whether any byte of `word` needs more than a copy: one below 0x20 or
// one of the rules' stops. A word it clears is copied whole; otherwise the
// bytes are looked at one by one to find which. The rules are a constant,
// so that the stops are too.
template <const EscapeRules& kRules>
bool HasStop(std::uint64_t word) {
  std::uint64_t found = (word - 0x20 * kOnes) & ~word;
  for (std::size_t i = 0; i < kRules.stop_count; ++i) {
    const std::uint64_t same = word ^ kRules.stops[i];
    found |= (same - kOnes) & ~same;
  }
  return (found & kHighBits) != 0;
}

// Sixteen bytes, compared all at once.
using Block = unsigned char __attribute__((vector_size(16)));

// Whether any of the sixteen bytes at `p` needs more than a copy, as
// HasStop.
template <const EscapeRules& kRules>
bool BlockHasStop(const char* p) {
  Block bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  Block found = reinterpret_cast<Block>(bytes < 0x20);
  for (std::size_t i = 0; i < kRules.stop_count; ++i) {
    found |= reinterpret_cast<Block>(bytes == static_cast<unsigned char>(kRules.stops[i]));
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &found, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The first byte from `p` on that doesn't pass, or `end`; the text starts
// at `begin`.
template <const EscapeRules& kRules>
const char* SkipPassing(const char* begin, const char* p, const char* end) {
  // Page texts are mostly long runs that pass: sixteen bytes at a time
  // first, then eight.
  for (; end - p >= 16 && !BlockHasStop<kRules>(p); p += 16) {
  }
  std::uint64_t word;
  for (; end - p >= 8; p += 8) {
    std::memcpy(&word, p, sizeof word);
    if (HasStop<kRules>(word)) break;
  }
  // A short rest of a long enough text is read as its last eight bytes:
  // those before `p` have passed already.
  if (p != end && end - p < 8 && end - begin >= 8) {
    std::memcpy(&word, end - 8, sizeof word);
    if (!HasStop<kRules>(word)) return end;
  }
  while (p != end && kRules.actions[static_cast<unsigned char>(*p)] == ByteAction::kPass) ++p;
  return p;
}

// Copies unchanged bytes in runs and replaces the others by `kRules`; a zero
// byte ends the text.
template <const EscapeRules& kRules>
void AppendEscaped(StrBuffer& buffer, std::string_view text) {
  const char* run = text.data();
  const char* const end = run + text.size();
  const char* const begin = run;
  for (const char* p = SkipPassing<kRules>(begin, run, end); p != end;
       p = SkipPassing<kRules>(begin, p, end)) {
    switch (kRules.actions[static_cast<unsigned char>(*p)]) {
      case ByteAction::kPass:
        break;
      case ByteAction::kEnd:
        buffer.Append({run, static_cast<std::size_t>(p - run)});
        return;
      case ByteAction::kReplace:
        buffer.Append({run, static_cast<std::size_t>(p - run)})
            .Append(kRules.replacements[static_cast<unsigned char>(*p)]);
        run = p + 1;
        break;
      case ByteAction::kLess:
        if (StartsScriptEndTag(p, end)) {
          buffer.Append({run, static_cast<std::size_t>(p + 1 - run)}).AppendChar('\\');
          run = p + 1;
        }
        break;
    }
    ++p;
  }
  buffer.Append({run, static_cast<std::size_t>(end - run)});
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

StrBuffer& StrBuffer::AppendXmlText(const char* text) {
  if (text != nullptr) AppendEscaped<kXmlRules>(*this, text);
  return *this;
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
