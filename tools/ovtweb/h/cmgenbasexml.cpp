#include "h/cmgenbasexml.h"

namespace CmGen {

void CmGenBaseXml::Bind(IStrBufferService* buffer, IElementStackService* stack) {
  bool complete = buffer != nullptr && stack != nullptr;
  string_buffer_ = complete ? buffer : nullptr;
  element_stack_ = complete ? stack : nullptr;
  status_ = complete ? S_OK : E_POINTER;
}

HRESULT CmGenBaseXml::WriteElement(std::uint8_t element, const ElementValue* text,
                                   std::initializer_list<AttributeArgument> attributes) const {
  if (element_stack_ == nullptr) return E_UNEXPECTED;
  HRESULT result = element_stack_->PushElement(schema_, element, text, true);
  for (const AttributeArgument& attribute : attributes) {
    if (FAILED(result)) break;
    if (attribute.value.kind == ElementValue::kAbsent) continue;
    result = element_stack_->SetAttribute(attribute.index, attribute.value);
  }
  return result;
}

}  // namespace CmGen
