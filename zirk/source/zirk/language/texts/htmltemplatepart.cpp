#include "language/texts/htmltemplatepart.h"

#include "h/juxvaluearray.h"
#include "h/privatedictionary.h"
#include "juxlib/juxtoolstext.h"
#include "language/expressions/expressiontext.h"
#include "language/texts/templatecontext.h"

using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

void RenderDisplayString(const HtmlTemplatePart& part, AnsiStr& out,
                         const TemplateContext& context) {
  if (part.text.IsEmpty()) return;
  const CJuxValueArray objects = CJuxValueArray::FromValues(&context.GetRootObject(), 1);
  const CJuxString display = JuxTools::GetDisplayString(context.GetTransaction(), part.text.View(),
                                                        CJuxValueArray(), objects);
  part.AppendEscapedValue(out, display);
}

// The index of the column named like the part in `columns`, found once per
// column list.
std::int32_t FindColumn(HtmlTemplatePart& part, const CJuxValue& columns) {
  if (part.column_list != &columns) {
    part.column_list = &columns;
    part.column_index = -1;
    const CJuxValue* names = CJuxValueArray::GetData(columns);
    for (std::uint32_t i = 0; i < columns.GetValueCount(); ++i) {
      if (CJuxString::EqualsCStr(names[i], part.text.GetChars())) {
        part.column_index = static_cast<std::int32_t>(i);
        break;
      }
    }
  }
  return part.column_index;
}

void RenderName(HtmlTemplatePart& part, AnsiStr& out, const TemplateContext& context,
                const CJuxValue* columns, const CJuxValue* rows) {
  if (part.text.IsEmpty()) return;
  if (columns && rows) {
    const std::int32_t index = FindColumn(part, *columns);
    if (index >= 0) {
      if (static_cast<std::uint32_t>(index) < rows->GetValueCount()) {
        part.AppendEscapedValue(out, CJuxValueArray::GetData(*rows)[index]);
      }
      return;
    }
  }
  part.AppendEscapedValue(out, context.GetStringVariable(part.text.View()));
}

HRESULT RenderExpression(const HtmlTemplatePart& part, AnsiStr& out,
                         const TemplateContext& context) {
  if (part.text.IsEmpty()) return S_OK;
  CJuxValue global = context.GetFallbackDictionary();
  if (!JuxLib::HasValue(global)) {
    global = NewPrivateDictionary();
  }
  CJuxValue this_object = context.GetRootObject();
  CJuxValue value;
  const HRESULT hr =
      EvaluateExpressionText(context.GetTransaction(), context.GetScopeValue(), global, this_object,
                             context.GetItemObject(), part.text.GetChars(), value);
  if (SUCCEEDED(hr)) {
    // A value without a text writes nothing.
    part.AppendEscapedValue(out, CJuxString::FromValue(value));
  }
  return hr;
}

}  // namespace

HRESULT HtmlTemplatePart::Render(AnsiStr& out, const TemplateContext& context,
                                 const CJuxValue* columns, const CJuxValue* rows) {
  switch (kind) {
    case TemplatePartKind::kLiteral:
      out.AppendAnsiStr(text);
      return S_OK;
    case TemplatePartKind::kDisplayString:
      RenderDisplayString(*this, out, context);
      return S_OK;
    case TemplatePartKind::kName:
      RenderName(*this, out, context, columns, rows);
      return S_OK;
    case TemplatePartKind::kExpression:
      return RenderExpression(*this, out, context);
  }
  return S_OK;
}
