#include "language/texts/htmltemplate.h"

#include "wytgui/ansichar.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

struct EscapeMarker {
  std::string_view text;
  EscapeMode mode;
};

// Tried in this order: the first marker that the content starts with counts.
constexpr std::array<EscapeMarker, 6> kEscapeMarkers = {{
    {"[escape:jsstring+xml]", EscapeMode::kJsStringXml},
    {"[escape:javascript]", EscapeMode::kJavaScript},
    {"[escape:xml]", EscapeMode::kXml},
    {"[escape:url]", EscapeMode::kUrl},
    {"[escape:base16]", EscapeMode::kBase16},
    {"[escape:base64]", EscapeMode::kBase64},
}};

// Removes a leading escape marker from `content` and answers its mode.
EscapeMode TakeEscapeMarker(std::string_view& content) {
  if (!content.starts_with('[')) return EscapeMode::kNone;
  for (const EscapeMarker& marker : kEscapeMarkers) {
    if (content.starts_with(marker.text)) {
      content.remove_prefix(marker.text.size());
      return marker.mode;
    }
  }
  return EscapeMode::kNone;
}

// Letters and digits (every byte of a multi-byte character counts as a
// letter) and "_"; the empty text too.
bool IsName(std::string_view content) {
  return std::all_of(content.begin(), content.end(),
                     [](char c) { return WytGuiBase::AnsiChar::IsAlphaNumeric(c) || c == '_'; });
}

// The position of the first `mark` at or after `from` that ">" follows.
std::size_t FindClosingMark(std::string_view text, std::size_t from, char mark) {
  for (std::size_t at = text.find(mark, from); at != text.npos; at = text.find(mark, at + 1)) {
    if (at + 1 < text.size() && text[at + 1] == '>') return at;
  }
  return text.npos;
}

}  // namespace

HRESULT HtmlTemplate::Parse(const AnsiStr& text) {
  parts_.clear();
  has_parts_ = false;
  text_ = text;
  const std::string_view view = text.View();
  std::size_t pending = 0;
  for (std::size_t open = view.find('<'); open != view.npos; open = view.find('<', open + 1)) {
    const char mark = open + 1 < view.size() ? view[open + 1] : '\0';
    if (mark != '%' && mark != '~') continue;
    if (pending < open) {
      if (HRESULT hr = AddPart(TemplatePartKind::kLiteral, view.substr(pending, open - pending),
                               EscapeMode::kNone);
          FAILED(hr))
        return hr;
    }
    const std::size_t close = FindClosingMark(view, open + 2, mark);
    if (close == view.npos) {
      has_parts_ = !parts_.empty();
      return S_OK;
    }
    if (HRESULT hr = AddPlaceholder(mark, view.substr(open + 2, close - open - 2)); FAILED(hr))
      return hr;
    pending = close + 2;
    open = close + 1;
  }
  has_parts_ = !parts_.empty();
  if (pending == view.size()) return S_OK;
  return AddPart(TemplatePartKind::kLiteral, view.substr(pending), EscapeMode::kNone);
}

HRESULT HtmlTemplate::SetLiteral(const AnsiStr& text) {
  parts_.clear();
  has_parts_ = false;
  text_ = text;
  if (text.IsEmpty()) return S_OK;
  return AddPart(TemplatePartKind::kLiteral, text.View(), EscapeMode::kNone);
}

HRESULT HtmlTemplate::ParseText(const AnsiStr& text) {
  if (text.View() == text_.View()) return S_OK;
  return Parse(text);
}

HRESULT HtmlTemplate::AddPart(TemplatePartKind kind, std::string_view text, EscapeMode mode) {
  try {
    parts_.emplace_back(kind, AnsiStr(text), mode);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT HtmlTemplate::AddPlaceholder(char mark, std::string_view content) {
  if (content.empty()) return S_OK;
  const EscapeMode mode = TakeEscapeMarker(content);
  TemplatePartKind kind = TemplatePartKind::kDisplayString;
  if (mark == '%') kind = IsName(content) ? TemplatePartKind::kName : TemplatePartKind::kExpression;
  return AddPart(kind, content, mode);
}

HRESULT HtmlTemplate::RenderAll(const TemplateContext& context, AnsiStr& out,
                                const CJuxValue* columns, const CJuxValue* rows) {
  for (HtmlTemplatePart& part : parts_) {
    if (HRESULT hr = part.Render(out, context, columns, rows); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT HtmlTemplate::Expand(const TemplateContext& context, CJuxValue& value,
                             const CJuxValue* columns, const CJuxValue* rows) {
  if (HRESULT status = value.GetResult(); FAILED(status)) return status;
  HRESULT hr = ParseText(CJuxString::ToAnsiStr(value));
  if (FAILED(hr)) return hr;
  AnsiStr text;
  hr = RenderAll(context, text, columns, rows);
  if (FAILED(hr)) return hr;
  value = text.IsEmpty() ? CJuxValue() : CJuxValue(CJuxString::FromAnsiStr(text));
  return hr;
}

HRESULT HtmlTemplate::RenderEntriesToText(const TemplateContext& context, AnsiStr& out) {
  AnsiStr text;
  const HRESULT hr = RenderAll(context, text, nullptr, nullptr);
  if (SUCCEEDED(hr)) out = std::move(text);
  return hr;
}
