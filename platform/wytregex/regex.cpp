/*
 * Wraps PCRE2 so that a pattern is compiled once and then matched under fixed resource limits. The
 * constructor builds the code and a match context together, or leaves an error text and no code.
 * Match and Find both go through Search, while Replace calls PCRE2's substitution directly with
 * the same context. PCRE2's negative codes become HRESULTs in ResultOf, except that no match is
 * reported as 0.
 */
#include "wytregex/regex.h"

// Must stand before pcre2.h: it selects the 8-bit functions, whose lengths and offsets count
// bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

namespace WytOssRegexCli {
namespace {

// Bounds on one match: enough for any sensible pattern on request-sized text,
// small enough that runaway backtracking ends within milliseconds.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;
// PCRE2 takes this in KiB, so the bound is 16 MiB.
constexpr uint32_t kHeapLimitKiB = 16 * 1024;

// With the free function as a template argument, the smart pointers need not store a function
// pointer.
template <typename T, void (*kFree)(T*)>
struct Deleter {
  void operator()(T* p) const { kFree(p); }
};
using CodePtr = std::unique_ptr<pcre2_code, Deleter<pcre2_code, pcre2_code_free>>;
using ContextPtr =
    std::unique_ptr<pcre2_match_context, Deleter<pcre2_match_context, pcre2_match_context_free>>;
using MatchDataPtr =
    std::unique_ptr<pcre2_match_data, Deleter<pcre2_match_data, pcre2_match_data_free>>;

// PCRE2 wants a pointer even for an empty text.
PCRE2_SPTR Units(std::string_view s) {
  return reinterpret_cast<PCRE2_SPTR>(s.empty() ? "" : s.data());
}

uint32_t CompileOptions(int options) {
  // Broken UTF-8 is tolerated in texts but not in patterns. "\C" is refused because it would match
  // a single byte out of a character.
  uint32_t bits = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_NEVER_BACKSLASH_C;
  if (options & kRegexUnicodeWords) bits |= PCRE2_UCP;
  // Anchoring by option makes the engine try further alternatives: "a|ab" on "ab" first matches
  // "a", misses the end and goes on to "ab".
  if (options & kRegexFullMatch) bits |= PCRE2_ANCHORED | PCRE2_ENDANCHORED;
  return bits;
}

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  // The length is negative for a code PCRE2 does not know; the number then has to do.
  return length < 0 ? fmt::format("error {}", code) : reinterpret_cast<const char*>(buffer);
}

HRESULT ResultOf(int rc) {
  switch (rc) {
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
      return E_ABORT;
    case PCRE2_ERROR_NOMEMORY:
      return E_OUTOFMEMORY;
    default:
      return E_FAIL;
  }
}

}  // namespace

// The context carries the limits. Both parts are only read after construction, which lets threads
// share them.
struct Regex::Code {
  CodePtr code;
  ContextPtr context;
};

Regex::Regex(std::string_view pattern, int options) {
  constexpr int kKnown = kRegexUnicodeWords | kRegexFullMatch;
  // Bits outside the known set are refused, not ignored: 3 passes, 8 does not.
  if ((options & ~kKnown) != 0) {
    error_ = fmt::format("unknown options {}", options);
    return;
  }
  int error = 0;
  PCRE2_SIZE offset = 0;
  CodePtr code(pcre2_compile(Units(pattern), pattern.size(), CompileOptions(options), &error,
                             &offset, nullptr));
  if (!code) {
    error_ = fmt::format("{} at offset {}", ErrorText(error), offset);
    return;
  }
  // Without JIT support matching still works, only slower.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  ContextPtr context(pcre2_match_context_create(nullptr));
  if (!context) {
    error_ = "out of memory";
    return;
  }
  pcre2_set_match_limit(context.get(), kMatchLimit);
  pcre2_set_depth_limit(context.get(), kDepthLimit);
  pcre2_set_heap_limit(context.get(), kHeapLimitKiB);
  // Set last, so a non-null code_ means that both code and context exist.
  code_ = std::make_unique<Code>(Code{std::move(code), std::move(context)});
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

int Regex::Search(std::string_view text, std::size_t start, uint32_t options,
                  std::size_t* range) const {
  if (!code_) return E_UNEXPECTED;
  // A start equal to the size goes through, since an empty match can stand at the very end; beyond
  // it PCRE2 would report an error.
  if (start > text.size()) return 0;
  // Match data per call keeps concurrent matches apart.
  MatchDataPtr data(pcre2_match_data_create_from_pattern(code_->code.get(), nullptr));
  if (!data) return E_OUTOFMEMORY;
  int rc = pcre2_match(code_->code.get(), Units(text), text.size(), start, options, data.get(),
                       code_->context.get());
  // The match data is sized from the pattern, so a match gives a positive count, never the 0 that
  // means too little room.
  if (rc < 0) return rc == PCRE2_ERROR_NOMATCH ? 0 : ResultOf(rc);
  const PCRE2_SIZE* found = pcre2_get_ovector_pointer(data.get());
  range[0] = found[0];
  range[1] = found[1];
  return 1;
}

int Regex::Match(std::string_view text, bool not_empty) const {
  std::size_t range[2];
  return Search(text, 0, not_empty ? PCRE2_NOTEMPTY : 0, range);
}

int Regex::Find(std::string_view text, std::size_t start, std::size_t& offset,
                std::size_t& length) const {
  std::size_t range[2];
  // The outputs stay untouched unless a match is found. A caller walking through matches must step
  // on by itself after an empty one, as offset + length is then no further.
  const int found = Search(text, start, 0, range);
  if (found == 1) {
    offset = range[0];
    // "\K" in a look-ahead can end a match before its start.
    length = range[1] > range[0] ? range[1] - range[0] : 0;
  }
  return found;
}

HRESULT Regex::Replace(std::string_view text, std::string_view replacement,
                       std::string& result) const {
  if (!code_) return E_UNEXPECTED;
  constexpr uint32_t kOptions =
      PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  // A guess with room for two replacements and the closing zero byte.
  std::string out(text.size() + 2 * replacement.size() + 1, '\0');
  int rc = 0;
  PCRE2_SIZE size = 0;
  // Two passes are enough, because the first overflow tells the exact room needed, closing zero
  // included.
  for (int attempt = 0; attempt < 2; ++attempt) {
    size = out.size();
    rc = pcre2_substitute(code_->code.get(), Units(text), text.size(), 0, kOptions, nullptr,
                          code_->context.get(), Units(replacement), replacement.size(),
                          reinterpret_cast<PCRE2_UCHAR*>(out.data()), &size);
    if (rc != PCRE2_ERROR_NOMEMORY) break;
    // On overflow `size` is the room the whole result needs.
    out.resize(size);
  }
  if (rc < 0) return ResultOf(rc);
  // On success size leaves out the closing zero. With no match the output is a copy of the text.
  out.resize(size);
  result = std::move(out);
  return S_OK;
}

}  // namespace WytOssRegexCli
