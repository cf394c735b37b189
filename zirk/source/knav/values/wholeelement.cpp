/*
 * Opens, fills and closes one page element while keeping the element stack balanced. OpenElement
 * reports through `opened` whether its push succeeded, and CloseOpenedElement goes by that flag,
 * so the closing runs after a failed attribute but not after a failed push.
 */
#include "values/wholeelement.h"

HRESULT OpenElement(const CmGen::CmGenBaseXml& schema, std::uint8_t element,
                    const ElementValue* text, ElementAttributes attributes, bool* opened) {
  *opened = false;
  IElementStackService* stack = schema.GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  if (const HRESULT hr = stack->PushElement(&schema.GetSchema(), element, text, true); FAILED(hr))
    return hr;
  *opened = true;
  for (const CmGen::CmGenBaseXml::AttributeArgument& attribute : attributes) {
    if (attribute.value.kind == ElementValue::kAbsent) continue;
    // On this return the element is still open and `*opened` already true, so the caller has to
    // pass the flag on to CloseOpenedElement.
    if (const HRESULT hr = stack->SetAttribute(attribute.index, attribute.value); FAILED(hr))
      return hr;
  }
  return S_OK;
}

HRESULT CloseOpenedElement(const CmGen::CmGenBaseXml& schema, bool opened, HRESULT status) {
  if (!opened) return status;
  const HRESULT closed = CmGen::CloseSchemaElement(schema);
  return FAILED(status) ? status : closed;
}

HRESULT WriteWholeElement(const CmGen::CmGenBaseXml& schema, std::uint8_t element,
                          const ElementValue* text, ElementAttributes attributes) {
  bool opened = false;
  const HRESULT status = OpenElement(schema, element, text, attributes, &opened);
  return CloseOpenedElement(schema, opened, status);
}
