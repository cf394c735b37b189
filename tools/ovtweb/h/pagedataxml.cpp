// The XML form of page data: elements and attributes under their long
// names, every attribute value escaped, the text after the children.
#include "h/elementnode.h"
#include "h/strbuffer.h"

namespace {

void AppendText(StrBuffer& buffer, const ElementNode& node) {
  if (node.GetEscapeText()) {
    buffer.AppendXmlText(node.GetText().chars);
  } else {
    buffer.Append(node.GetText().View());
  }
}

}  // namespace

HRESULT ElementNode::SerializeXML(StrBuffer& buffer) const {
  const char* name = schema_.long_element_names[element_];
  buffer.AppendChar('<').AppendCStr(name);
  ForEachSetAttribute(schema_.GetAttributeCount(), [&](std::uint32_t i, const Value& value) {
    if (value.IsEmpty()) return;
    buffer.AppendChar(' ').AppendCStr(schema_.long_attribute_names[i]).Append("=\"");
    buffer.AppendXmlText(value.chars).AppendChar('"');
  });
  if (children_.IsEmpty() && GetText().IsEmpty()) {
    buffer.Append("/>");
    return S_OK;
  }
  buffer.AppendChar('>');
  for (const ElementNode* child = children_.GetFirst(); child; child = child->next_) {
    if (const HRESULT hr = child->SerializeXML(buffer); FAILED(hr)) return hr;
  }
  AppendText(buffer, *this);
  buffer.Append("</").AppendCStr(name).AppendChar('>');
  return S_OK;
}
