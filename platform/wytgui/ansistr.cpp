#include "wytgui/ansistr.h"

#include "wytgui/ansichar.h"
#include "wytgui/particle.h"
#include "wytgui/report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace WytGuiBase {
namespace {

constexpr std::uint64_t kLengthLimit = std::uint64_t{1} << 32;

std::size_t BlockSize(std::uint32_t capacity) {
  return sizeof(AnsiStr::Imp) + std::size_t{capacity} + 1;
}

// Lower (or upper) case of the ASCII letters and of the Latin-1 letters,
// which are two bytes, C3 80-9E upper and C3 A0-BE lower (but the signs
// U+00D7 and U+00F7), so that the text keeps its length.
void ChangeCase(char* chars, std::size_t length, bool upper) {
  for (std::size_t i = 0; i < length; ++i) {
    chars[i] = upper ? AnsiChar::ToUpper(chars[i]) : AnsiChar::ToLower(chars[i]);
    if (static_cast<unsigned char>(chars[i]) != 0xC3 || i + 1 == length) continue;
    auto next = static_cast<unsigned char>(chars[i + 1]);
    if (upper && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
      chars[++i] = static_cast<char>(next - 0x20);
    } else if (!upper && next >= 0x80 && next <= 0x9E && next != 0x97) {
      chars[++i] = static_cast<char>(next + 0x20);
    }
  }
}

}  // namespace

// --- The block ---

std::uint32_t AnsiStr::Imp::GetLength() const {
  if (length != 0 || GetChars()[0] == '\0') return length;
  return static_cast<std::uint32_t>(std::strlen(GetChars()));
}

AnsiStr::Imp* AnsiStr::Imp::Alloc(std::uint32_t capacity) {
  auto* imp = static_cast<Imp*>(AllocParticle(BlockSize(capacity)));
  if (imp == nullptr) return nullptr;
  imp->refs = 1;
  imp->capacity = capacity;
  imp->length = 0;
  imp->GetChars()[0] = '\0';
  return imp;
}

AnsiStr::Imp* AnsiStr::Imp::Init(std::uint32_t capacity, std::uint32_t length, const char* chars,
                                 std::uint32_t copy) {
  Imp* imp = Alloc(capacity);
  if (imp == nullptr) return nullptr;
  CopyCharsTerminated(imp->GetChars(), chars, copy);
  imp->length = length;
  return imp;
}

std::uint32_t AnsiStr::Imp::GetExtendSize(std::uint64_t needed, std::uint32_t hint) {
  if (hint >= needed) return hint;
  std::uint64_t size = needed < 16 ? 16 : needed + needed / 2;
  // Fill the block up to the allocator's 16-byte granule.
  size = ((size + sizeof(Imp) + 1 + 15) & ~std::uint64_t{15}) - sizeof(Imp) - 1;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX));
}

void AnsiStr::Imp::Free(Imp* imp) {
  if (imp != nullptr) FreeParticle(imp, BlockSize(imp->capacity));
}

const char* AnsiStr::Imp::GetEmpty() {
  static const char kEmpty[1] = "";
  return kEmpty;
}

void AnsiStr::Imp::ReportOverflow(std::uint64_t length, std::uint64_t added) {
  ReportFailure(fmt::format("Text overflow: {} characters can't be appended to {}", added, length));
}

void CopyCharsTerminated(char* target, const char* source, std::size_t count) {
  if (count != 0) std::memmove(target, source, count);
  target[count] = '\0';
}

// --- Holding ---

AnsiStr::AnsiStr(const char* text) : AnsiStr(std::string_view(text ? text : "")) {}

AnsiStr::AnsiStr(std::string_view text) { Copy(text); }

bool AnsiStr::MakeWritable(std::uint32_t capacity) {
  std::uint32_t length = GetLength();
  if (!imp_.IsUnique() || imp_->capacity < capacity) {
    Imp* imp = Imp::Init(std::max(capacity, length), length, GetChars(), length);
    if (imp == nullptr) return false;
    imp_.Reset(imp);
  }
  imp_->length = length;
  return true;
}

void AnsiStr::Copy(std::string_view text) {
  if (text.size() >= kLengthLimit) {
    Imp::ReportOverflow(0, text.size());
    return;
  }
  auto length = static_cast<std::uint32_t>(text.size());
  if (imp_.IsUnique() && imp_->capacity >= length) {
    CopyCharsTerminated(imp_->GetChars(), text.data(), length);
    imp_->length = length;
  } else if (length == 0) {
    Release();
  } else if (Imp* imp = Imp::Init(length, length, text.data(), length)) {
    imp_.Reset(imp);
  }
}

// --- Appending ---

void AnsiStr::AppendSlice(const char* chars, std::size_t length, std::uint32_t hint) {
  if (length == 0) return;
  std::uint32_t n = 0;
  if (imp_) {
    n = imp_->GetLength();
    if (imp_.IsUnique()) imp_->length = n;
  }
  if (n + std::uint64_t{length} >= kLengthLimit) {
    Imp::ReportOverflow(n, length);
    return;
  }
  auto total = static_cast<std::uint32_t>(n + length);
  if (imp_.IsUnique() && imp_->capacity >= total) {
    char* end = imp_->GetChars() + n;
    if (length == 1) {
      end[0] = chars[0];
      end[1] = '\0';
    } else {
      CopyCharsTerminated(end, chars, length);
    }
    imp_->length = total;
    return;
  }
  Imp* imp = Imp::Init(Imp::GetExtendSize(total, hint), total, GetChars(), n);
  if (imp == nullptr) return;
  CopyCharsTerminated(imp->GetChars() + n, chars, length);
  imp_.Reset(imp);
}

void AnsiStr::AppendCStr(const char* text) {
  if (text != nullptr) AppendSlice(text, std::strlen(text));
}

void AnsiStr::AppendChar(char c) {
  if (c != '\0') AppendSlice(&c, 1);
}

AnsiStr AnsiStr::Concat(const AnsiStr& other) const {
  AnsiStr result(*this);
  result.AppendAnsiStr(other);
  return result;
}

AnsiStr AnsiStr::ConcatCStr(const char* text) const {
  AnsiStr result(*this);
  result.AppendCStr(text);
  return result;
}

AnsiStr AnsiStr::ConcatChar(char c) const {
  AnsiStr result(*this);
  result.AppendChar(c);
  return result;
}

AnsiStr AnsiStr::ConcatCStrAnsiStr(const char* text, const AnsiStr& other) {
  AnsiStr result(text);
  result.AppendAnsiStr(other);
  return result;
}

// --- Comparing and searching ---

int AnsiStr::Compare(std::string_view a, std::string_view b, bool ignore_case) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (int diff = AnsiChar::Compare(a[i], b[i], ignore_case)) return diff;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int AnsiStr::NCompare(std::string_view a, std::string_view b, std::size_t n, bool ignore_case) {
  return Compare(a.substr(0, std::min(n, a.size())), b.substr(0, std::min(n, b.size())),
                 ignore_case);
}

std::size_t AnsiStr::Find(std::string_view what, std::size_t start, bool ignore_case) const {
  std::string_view text = View();
  if (!ignore_case) return text.find(what, start);
  if (start > text.size() || what.size() > text.size() - start) return npos;
  for (std::size_t i = start; i + what.size() <= text.size(); ++i) {
    if (Compare(text.substr(i, what.size()), what, true) == 0) return i;
  }
  return npos;
}

std::size_t AnsiStr::FindLast(std::string_view what, bool ignore_case) const {
  std::string_view text = View();
  if (!ignore_case) return text.rfind(what);
  if (what.size() > text.size()) return npos;
  for (std::size_t i = text.size() - what.size() + 1; i-- > 0;) {
    if (Compare(text.substr(i, what.size()), what, true) == 0) return i;
  }
  return npos;
}

// --- Changing ---

std::size_t AnsiStr::Replace(std::string_view what, std::string_view with) {
  if (what.empty()) return 0;
  std::string_view text = View();
  std::string result;
  std::size_t count = 0;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != npos; at = text.find(what, from)) {
    result.append(text.substr(from, at - from)).append(with);
    from = at + what.size();
    ++count;
  }
  if (count == 0) return 0;
  result.append(text.substr(from));
  Copy(result);
  return count;
}

std::size_t AnsiStr::Replace(char what, char with) {
  std::string_view text = View();
  std::size_t count =
      what == '\0' ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), what));
  if (count == 0 || !MakeWritable(static_cast<std::uint32_t>(text.size()))) return 0;
  char* chars = imp_->GetChars();
  if (with != '\0') {
    std::replace(chars, chars + imp_->length, what, with);
  } else {
    imp_->length =
        static_cast<std::uint32_t>(std::remove(chars, chars + imp_->length, what) - chars);
    chars[imp_->length] = '\0';
  }
  return count;
}

void AnsiStr::Delete(std::size_t start, std::size_t count) {
  std::uint32_t length = GetLength();
  if (start >= length || count == 0 || !MakeWritable(length)) return;
  count = std::min<std::size_t>(count, length - start);
  char* chars = imp_->GetChars();
  CopyCharsTerminated(chars + start, chars + start + count, length - start - count);
  imp_->length = static_cast<std::uint32_t>(length - count);
}

void AnsiStr::Trunc(std::size_t length) {
  if (length < GetLength()) Copy(View().substr(0, length));
}

void AnsiStr::ToLower() {
  if (!IsEmpty() && MakeWritable(0)) ChangeCase(imp_->GetChars(), imp_->length, false);
}

void AnsiStr::ToUpper() {
  if (!IsEmpty() && MakeWritable(0)) ChangeCase(imp_->GetChars(), imp_->length, true);
}

// --- Characters ---

std::size_t AnsiStr::GetByteInx(std::size_t char_index) const {
  std::string_view text = View();
  std::size_t offset = 0;
  for (; char_index > 0 && offset < text.size(); --char_index) {
    offset += AnsiChar::GetCharSize(text, offset);
  }
  return offset;
}

std::size_t AnsiStr::GetCharLen() const {
  std::string_view text = View();
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size();
       offset += AnsiChar::GetCharSize(text, offset)) {
    ++count;
  }
  return count;
}

}  // namespace WytGuiBase
