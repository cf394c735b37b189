/*
 * Writes a text value as one element per line, inside an edit box or a view text depending on the
 * control's state. WriteText and WriteTextList each pass a callback to WriteLines, which opens the
 * outer element, runs the callback for the lines and closes the element. The first failure is
 * returned at once, without closing what is open.
 */
#include "values/textvaluewriter.h"

#include "framework/changeoption.h"
#include "h/elementvalue.h"
#include "juxlib/valueconvert.h"

#include <string>

using TextElement = CmGen::OVTZIRK_1_1001_SchemaText::Element;
using TextAttribute = CmGen::OVTZIRK_1_1001_SchemaText::Attribute;

namespace {

// Calls `each` for every piece of `text` between line feeds; with
// `trailing` also for the empty piece after a final line feed.
template <class Each>
HRESULT ForEachLine(std::string_view text, bool trailing, const Each& each) {
  std::size_t start = 0;
  // The bound includes text.size() so that the piece after a final line feed is reached. For "a\n"
  // the second round starts at 2, the size, and yields an empty line only when `trailing` is set.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      if (start < text.size() || trailing) return each(text.substr(start));
      return S_OK;
    }
    std::string_view line = text.substr(start, end - start);
    // Turns "a\r\nb" into "a" and "b" for plain text; with `trailing` the carriage return stays.
    if (!trailing && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const HRESULT hr = each(line); FAILED(hr)) return hr;
    start = end + 1;
  }
  return S_OK;
}

}  // namespace

HRESULT TextValueWriter::WriteLine(std::string_view line) const {
  const std::string text(line);
  const ElementValue content = ElementValue::FromText(text);
  if (const HRESULT hr = writer.WriteElement(TextElement::kTextLine, &content, {}); FAILED(hr)) {
    return hr;
  }
  return CmGen::CloseSchemaElement(writer);
}

template <class LineSource>
HRESULT TextValueWriter::WriteLines(bool empty, const LineSource& lines) const {
  const ElementValue html =
      !empty && html_string_def ? ElementValue::Boolean(true) : ElementValue();
  if (context.IsEditState()) {
    const WytGuiBase::AnsiStr change = GetChangeOption(context);
    if (const HRESULT hr = writer.WriteElement(
            TextElement::kEditText, nullptr,
            {{TextAttribute::kRows, ElementValue::Int32(rows)},
             {TextAttribute::kCols, ElementValue::Int32(cols)},
             {TextAttribute::kShowresizebar, ElementValue::Boolean(show_resizebar)},
             {TextAttribute::kChangeop, ElementValue::FromAnsiStr(change)},
             {TextAttribute::kIshtmlproperty, html}});
        FAILED(hr)) {
      return hr;
    }
  } else {
    // An empty value writes nothing in view state, whereas in edit state the box is still written
    // so that something can be entered.
    if (empty) return S_OK;
    if (const HRESULT hr = writer.WriteViewText(html); FAILED(hr)) return hr;
  }
  if (!empty) {
    if (const HRESULT hr = lines(); FAILED(hr)) return hr;
  }
  return CmGen::CloseSchemaElement(writer);
}

HRESULT TextValueWriter::WriteText(bool empty, std::string_view text) const {
  return WriteLines(empty, [&] {
    return ForEachLine(text, false, [this](std::string_view line) { return WriteLine(line); });
  });
}

HRESULT TextValueWriter::WriteTextList(bool empty, const JuxLib::CJuxValue& list) const {
  return WriteLines(empty, [&]() -> HRESULT {
    for (std::uint32_t i = 0, count = list.GetValueCount(); i < count; ++i) {
      const JuxLib::CJuxValue entry = JuxLib::GetListElement(list, i);
      // An entry that is not a string counts as empty text. Since `trailing` is true below, it
      // still yields one empty line and keeps its place in the list.
      const std::string text = entry.GetType() == JuxLib::CJuxType::STRING
                                   ? JuxLib::CJuxString::ToString(entry)
                                   : std::string();
      if (const HRESULT hr =
              ForEachLine(text, true, [this](std::string_view line) { return WriteLine(line); });
          FAILED(hr)) {
        return hr;
      }
    }
    return S_OK;
  });
}
