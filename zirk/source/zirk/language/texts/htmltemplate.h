// HtmlTemplate: a small text template of a view definition, form or list
// (a caption, a cell text, an HTML fragment) parsed once into parts and
// rendered in a view processing context.
//
// Syntax: literal text with placeholders «<%...%>» and «<~...~>». The content
// of «<%...%>» is a name (letters, digits and "_" only: a list column or a
// variable) or else a kernel expression; the content of «<~...~>» is a
// display-string format. A content may begin with an escape marker
// ("[escape:xml]" ..., placeholderescape.h), matched case-sensitively.
//
//   «Hello <%name%>!»             literal, name "name", literal
//   «<%[escape:url]a.b%>»         kernel expression "a.b", URL-escaped
//   «<~%Name~>»                   display string of the format "%Name"
//
// A placeholder ends at the first mark byte ("%" or "~") that is followed by
// ">", so «<%x%y%>» holds "x%y". An empty placeholder produces nothing; a
// placeholder that is never closed drops itself and the rest of the text.
// Every other "<" is literal text. Literal text is never escaped.
//
// Template texts come from the application model: a template evaluates the
// kernel expressions it holds, so text from a request must never become a
// template. A placeholder without a marker writes its value as it is; one
// whose value may hold request text names the escape of the place it lands.
#pragma once

#include "h/juxvalue.h"
#include "language/texts/htmltemplatepart.h"
#include "wytgui/ansistr.h"

#include <string_view>
#include <vector>

class TemplateContext;

class HtmlTemplate {
 public:
  // Replaces the parts with those of `text`, keeping one reference to it.
  // Fails only when a part cannot be made (the parts made so far stay).
  [[nodiscard]] HRESULT Parse(const WytGuiBase::AnsiStr& text);
  // Replaces the parts with one literal part of `text`, placeholders and
  // all: how a text taken from object data or a request becomes a template.
  // Fails only when the part cannot be made.
  [[nodiscard]] HRESULT SetLiteral(const WytGuiBase::AnsiStr& text);
  // Parse, unless `text` equals the text of the last parse byte for byte; a
  // template never parsed has the empty text.
  [[nodiscard]] HRESULT ParseText(const WytGuiBase::AnsiStr& text);

  // Expands `value` through the template in `context` (the view processing
  // context's own template): a value that failed is answered as it is;
  // otherwise its text (a string, or a list of one) is parsed (unless it is
  // the text of the last parse) and every part rendered, with `columns` and
  // `rows` as HtmlTemplatePart::Render takes them. A non-empty rendering
  // becomes the value as a string, an empty one makes it blank. A failing
  // part leaves the value unchanged and is answered.
  [[nodiscard]] HRESULT Expand(const TemplateContext& context, JuxLib::CJuxValue& value,
                               const JuxLib::CJuxValue* columns, const JuxLib::CJuxValue* rows);

  // Renders every part without columns into a new text that replaces `out`;
  // the first failure is answered and leaves `out` unchanged.
  [[nodiscard]] HRESULT RenderEntriesToText(const TemplateContext& context,
                                            WytGuiBase::AnsiStr& out);

  const std::vector<HtmlTemplatePart>& GetParts() const { return parts_; }
  // Whether the text held a placeholder (or literal text before one): a
  // text without placeholders has one literal part and no "parts".
  bool HasParts() const { return has_parts_; }
  const WytGuiBase::AnsiStr& GetText() const { return text_; }

 private:
  [[nodiscard]] HRESULT AddPart(TemplatePartKind kind, std::string_view text, EscapeMode mode);
  // Adds the part of one placeholder's content.
  [[nodiscard]] HRESULT AddPlaceholder(char mark, std::string_view content);
  [[nodiscard]] HRESULT RenderAll(const TemplateContext& context, WytGuiBase::AnsiStr& out,
                                  const JuxLib::CJuxValue* columns, const JuxLib::CJuxValue* rows);

  std::vector<HtmlTemplatePart> parts_;
  bool has_parts_ = false;
  WytGuiBase::AnsiStr text_;
};
