#include "h/cmgenbasexml.h"

namespace CmGen {
namespace {

// A menu entry's condition: the one attribute the closing step writes.
constexpr std::uint8_t kConditionAttribute = 17;

}  // namespace

void CmGenBaseXml::Bind(IStrBufferService* buffer, IElementStackService* stack) {
  bool complete = buffer != nullptr && stack != nullptr;
  string_buffer_ = complete ? buffer : nullptr;
  element_stack_ = complete ? stack : nullptr;
  status_ = complete ? S_OK : E_POINTER;
}

HRESULT CmGenBaseXml::WriteElement(std::uint8_t element, const ElementValue* text,
                                   std::initializer_list<AttributeArgument> attributes) const {
  if (element_stack_ == nullptr) return E_UNEXPECTED;
  HRESULT result = element_stack_->PushElement(&schema_, element, text, true);
  if (FAILED(result)) return result;
  // Writers name every attribute an element may have; most are absent.
  for (const AttributeArgument& attribute : attributes) {
    if (attribute.value.kind == ElementValue::kAbsent) continue;
    result = element_stack_->SetAttribute(attribute.index, attribute.value);
    if (FAILED(result)) return result;
  }
  return result;
}

HRESULT OpenSchemaElement(const CmGenBaseXml& schema, std::uint8_t element,
                          const ElementValue* text, bool escape) {
  IElementStackService* stack = schema.GetElementStack();
  return stack != nullptr ? stack->PushElement(&schema.GetSchema(), element, text, escape)
                          : E_UNEXPECTED;
}

HRESULT CloseSchemaElement(const CmGenBaseXml& schema) {
  IElementStackService* stack = schema.GetElementStack();
  return stack != nullptr ? stack->PopElement(nullptr, true) : E_UNEXPECTED;
}

HRESULT WriteElementAttr17AndClose(const CmGenBaseXml& schema, const char* text) {
  IElementStackService* stack = schema.GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  if (text != nullptr && *text != '\0') {
    if (HRESULT result = stack->SetAttribute(kConditionAttribute, ElementValue::Text(text));
        FAILED(result))
      return result;
  }
  return CloseSchemaElement(schema);
}

}  // namespace CmGen
