// HtmlTemplatePart: one part of a parsed HTML template (htmltemplate.h) and
// how it renders. A part is literal text or a placeholder:
//
//   kind            placeholder       renders
//   kLiteral        (text between)    the text as it is, never escaped
//   kDisplayString  «<~%Name~>»       the kernel's display string of the
//                                     format "%Name" for the root object
//   kName           «<%size%>»        the row value of the column "size"
//                                     when columns are given and one has the
//                                     name, else the text variable "size"
//   kExpression     «<%a.b%>»         the kernel expression's value as text
//
// A placeholder's text is written through its escape mode
// (placeholderescape.h).
#pragma once

#include "h/juxvalue.h"
#include "language/texts/placeholderescape.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <utility>

class TemplateContext;

enum class TemplatePartKind : std::int32_t {
  kLiteral = 1,
  kDisplayString = 2,
  kName = 3,
  kExpression = 4,
};

struct HtmlTemplatePart {
  HtmlTemplatePart(TemplatePartKind kind, WytGuiBase::AnsiStr text, EscapeMode escape_mode)
      : text(std::move(text)), kind(kind), escape_mode(escape_mode) {}

  // Appends `length` bytes of `chars` escaped by the part's mode.
  void AppendEscaped(WytGuiBase::AnsiStr& out, const char* chars, std::uint32_t length) const {
    WriteEscaped(escape_mode, out, chars, length);
  }
  // A string value (or a list of one) escaped by the part's mode; any other
  // value appends nothing.
  void AppendEscapedValue(WytGuiBase::AnsiStr& out, const JuxLib::CJuxValue& value) const {
    WriteEscapedValue(escape_mode, out, value);
  }

  // Appends the rendering of the part to `out` in `context`. `columns` (a
  // list of column names) and `rows` (one value per column) are both given
  // or both null. Only a kernel expression can fail: its evaluation's code.
  [[nodiscard]] HRESULT Render(WytGuiBase::AnsiStr& out, const TemplateContext& context,
                               const JuxLib::CJuxValue* columns = nullptr,
                               const JuxLib::CJuxValue* rows = nullptr);

  // The literal text, the display format, the name or the expression.
  WytGuiBase::AnsiStr text;
  TemplatePartKind kind;
  EscapeMode escape_mode;
  // A name part finds its column once per column list: the list it looked
  // in (not owned; compared by address) and the index found there, -1 for
  // none.
  const JuxLib::CJuxValue* column_list = nullptr;
  std::int32_t column_index = -1;
};
