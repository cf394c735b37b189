#include "resources/startpage/languagespans.h"

#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"
#include "resources/languages/userlanguages.h"
#include "wytgui/ansichar.h"
#include "wytgui/escape.h"
#include "wytregex/regex.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kCloseTag = "</span>";

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

// A backslash makes every ASCII character but letters and digits literal;
// the bytes of other characters stand for themselves.
std::string QuoteTerm(std::string_view term) {
  std::string quoted;
  for (char c : term) {
    if (static_cast<unsigned char>(c) < 0x80 && !IsAsciiAlnum(c)) quoted += '\\';
    quoted += c;
  }
  return quoted;
}

// Compiled expressions must stay small; larger ones fail to compile.
constexpr std::size_t kMaxPatternBytes = 16 * 1024;

// Expressions that together find any of the terms as a whole word. An
// expression tries its alternatives in order, so the terms go longest first
// and the longest wins where several match at one place.
std::vector<std::string> WholeWordPatterns(std::vector<std::string_view> terms) {
  std::sort(terms.begin(), terms.end(), [](std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  std::vector<std::string> patterns;
  std::string alternatives;
  auto close = [&] {
    patterns.push_back("\\b(?:" + alternatives + ")\\b");
    alternatives.clear();
  };
  for (std::string_view term : terms) {
    const std::string quoted = QuoteTerm(term);
    if (!alternatives.empty() && alternatives.size() + quoted.size() >= kMaxPatternBytes) close();
    if (!alternatives.empty()) alternatives += '|';
    alternatives += quoted;
  }
  if (!alternatives.empty()) close();
  return patterns;
}

// The first match of several expressions in one text: the leftmost, and of
// those that begin there the one of the earliest expression, whose terms
// are the longer. The search position only moves forward, so an
// expression's match found earlier stays its first one until the position
// passes its start.
class FirstMatch {
 public:
  FirstMatch(const std::vector<WytOssRegexCli::Regex>& expressions, std::string_view text)
      : expressions_(expressions), text_(text), next_(expressions.size()) {}

  // 1 with the first match at or after `position`, 0 when there is none, a
  // negative HRESULT when matching failed.
  int Find(std::size_t position, std::size_t& offset, std::size_t& length) {
    const Next* first = nullptr;
    for (std::size_t i = 0; i < expressions_.size(); ++i) {
      Next& next = next_[i];
      if (!next.searched || (next.found && next.offset < position)) {
        const int found = expressions_[i].Find(text_, position, next.offset, next.length);
        if (found < 0) return found;
        next.searched = true;
        next.found = found == 1;
      }
      if (next.found && (first == nullptr || next.offset < first->offset)) first = &next;
    }
    if (first == nullptr) return 0;
    offset = first->offset;
    length = first->length;
    return 1;
  }

 private:
  struct Next {
    bool searched = false;
    bool found = false;
    std::size_t offset = 0;
    std::size_t length = 0;
  };

  const std::vector<WytOssRegexCli::Regex>& expressions_;
  const std::string_view text_;
  std::vector<Next> next_;
};

// The end of the tag or comment that begins at `at`; `at` for a "<" that
// opens neither. A tag or comment that is not closed runs to the end.
std::size_t TagEnd(std::string_view html, std::size_t at) {
  if (html.substr(at).starts_with("<!--")) {
    const std::size_t close = html.find("-->", at + 4);
    return close == std::string_view::npos ? html.size() : close + 3;
  }
  const char first = at + 1 < html.size() ? html[at + 1] : '\0';
  if (!IsAsciiLetter(first) && first != '/' && first != '!' && first != '?') return at;
  char quote = 0;
  for (std::size_t i = at + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return html.size();
}

// The end of the character reference ("&amp;", "&#233;", "&#xE9;") that
// begins at `at`; `at` for a "&" that starts none.
std::size_t ReferenceEnd(std::string_view html, std::size_t at) {
  std::size_t i = at + 1;
  if (i < html.size() && html[i] == '#') ++i;
  const std::size_t name = i;
  while (i < html.size() && IsAsciiAlnum(html[i])) ++i;
  return i > name && i < html.size() && html[i] == ';' ? i + 1 : at;
}

bool StartsWithName(std::string_view text, std::string_view name) {
  if (text.size() < name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (WytGuiBase::AnsiChar::ToLower(text[i]) != name[i]) return false;
  }
  return text.size() == name.size() || !IsAsciiAlnum(text[name.size()]);
}

// Elements whose content is script, style or plain text, never markup-free
// prose: a span there would break it or show as text.
constexpr std::string_view kRawTextElements[] = {"script", "style", "textarea", "title"};

// Past the element that the start tag html[at, tagEnd) opens when it is one
// of kRawTextElements (to the end when it is not closed); else `tagEnd`.
std::size_t RawTextEnd(std::string_view html, std::size_t at, std::size_t tag_end) {
  for (const std::string_view name : kRawTextElements) {
    if (!StartsWithName(html.substr(at + 1), name)) continue;
    for (std::size_t close = html.find("</", tag_end); close != std::string_view::npos;
         close = html.find("</", close + 2)) {
      if (StartsWithName(html.substr(close + 2), name)) return TagEnd(html, close);
    }
    return html.size();
  }
  return tag_end;
}

std::size_t MarkupEnd(std::string_view html, std::size_t at) {
  if (html[at] != '<') return ReferenceEnd(html, at);
  const std::size_t end = TagEnd(html, at);
  return end == at ? at : RawTextEnd(html, at, end);
}

// The terms of some languages, each with the opening tag of its span, and
// one expression that finds them all.
class TermMarker {
 public:
  explicit TermMarker(std::span<const LanguageEntry* const> entries) {
    for (const LanguageEntry* entry : entries) AddLanguage(*entry);
    if (span_of_.empty()) return;
    std::vector<std::string_view> terms;
    for (const auto& [term, span] : span_of_) terms.push_back(term);
    for (const std::string& pattern : WholeWordPatterns(std::move(terms))) {
      // A term that is not UTF-8 spoils its expression; the others still mark.
      WytOssRegexCli::Regex expression(pattern, WytOssRegexCli::kRegexUnicodeWords);
      if (expression.IsValid()) expressions_.push_back(std::move(expression));
    }
  }

  TermMarker(const TermMarker&) = delete;
  TermMarker& operator=(const TermMarker&) = delete;

  bool HasTerms() const { return !expressions_.empty(); }

  // `html` with its terms marked, searched outside markup only; false when
  // matching gave up.
  bool Mark(std::string_view html, std::string& out) const {
    std::size_t text_start = 0;
    std::size_t scan = 0;
    while (true) {
      const std::size_t at = html.find_first_of("<&", scan);
      if (at == std::string_view::npos) return MarkText(html, text_start, html.size(), out);
      const std::size_t end = MarkupEnd(html, at);
      if (end == at) {
        scan = at + 1;
        continue;
      }
      if (!MarkText(html, text_start, at, out)) return false;
      out.append(html.substr(at, end - at));
      text_start = scan = end;
    }
  }

 private:
  void AddLanguage(const LanguageEntry& entry) {
    const std::string_view open = open_tags_.emplace_back(
        "<span lang=\"" + WytGuiBase::EscapeHTML(entry.code.View()) + "\">");
    const JuxLib::CJuxValue* term = JuxLib::CJuxValueArray::GetData(entry.terms);
    for (std::uint32_t i = 0, count = entry.terms.GetValueCount(); i < count; ++i, ++term) {
      const std::string_view text = JuxLib::CJuxString::GetChars(*term);
      // The first language that lists a term keeps it.
      if (!text.empty()) span_of_.emplace(text, open);
    }
  }

  // Marks html[begin, end), a stretch without markup.
  bool MarkText(std::string_view html, std::size_t begin, std::size_t end, std::string& out) const {
    // Cut at the stretch's end, which only markup or the text's end follows,
    // so that no search runs past it.
    const std::string_view text = html.substr(0, end);
    FirstMatch matches(expressions_, text);
    std::size_t position = begin;
    std::size_t offset = 0;
    std::size_t length = 0;
    while (position < end) {
      const int found = matches.Find(position, offset, length);
      if (found < 0) return false;
      if (found == 0 || length == 0) break;
      const std::string_view term = text.substr(offset, length);
      const auto span = span_of_.find(term);
      if (span == span_of_.end()) return false;
      out.append(text.substr(position, offset - position));
      out.append(span->second);
      out.append(term);
      out.append(kCloseTag);
      position = offset + length;
    }
    out.append(text.substr(position));
    return true;
  }

  // Stable addresses: spanOf_ points into the tags.
  std::deque<std::string> open_tags_;
  std::unordered_map<std::string_view, std::string_view> span_of_;
  std::vector<WytOssRegexCli::Regex> expressions_;
};

void MarkTerms(std::span<const LanguageEntry* const> entries, WytGuiBase::AnsiStr& text) {
  const TermMarker marker(entries);
  if (!marker.HasTerms() || text.IsEmpty()) return;
  std::string marked;
  if (!marker.Mark(text.View(), marked)) return;
  // Every span lengthens the text; an unchanged length means nothing marked.
  if (marked.size() == text.GetLength()) return;
  if (marked.size() >= std::numeric_limits<std::uint32_t>::max()) return;
  text.Copy(marked);
}

}  // namespace

void SetLanguageHtml(std::span<const LanguageEntry> entries,
                     const JuxLib::CJuxTransaction& transaction,
                     const JuxLib::CJuxObject& context_language, WytGuiBase::AnsiStr& text) {
  const JuxLib::CJuxValueArray own = GetLanguageChain(transaction, context_language);
  std::vector<const LanguageEntry*> foreign;
  for (const LanguageEntry& entry : entries) {
    if (JuxLib::ValueArrayFindObject(own, entry.language, 0) == JuxLib::kNotFound) {
      foreign.push_back(&entry);
    }
  }
  MarkTerms(foreign, text);
}

void WrapLanguageSpans(const LanguageEntry& entry, WytGuiBase::AnsiStr& text) {
  const LanguageEntry* const one[] = {&entry};
  MarkTerms(one, text);
}
