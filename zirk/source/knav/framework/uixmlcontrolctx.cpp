/*
 * Puts one template branch on an element stack. The element is pushed first, then each attribute
 * that has a value is set on it, and the menu address and its description come last. Null and
 * empty strings count as absent, while numbers are written even when 0. Once the push has
 * succeeded the element stays open, also when a later attribute fails, so the caller has to pop it
 * as UIXmlControlCtx::EndBranch does.
 */
#include "framework/uixmlcontrolctx.h"

#include "h/juxvalue.h"

#include <iterator>

namespace {

ElementValue TextOrAbsent(const char* text) {
  return text != nullptr && *text != '\0' ? ElementValue::Text(text) : ElementValue();
}

}  // namespace

// The stack must not be null, since it is used without a check; UIXmlControlCtx calls this only
// when both services are bound.
HRESULT WriteBranchElement(IStrBufferService* buffer, IElementStackService* stack,
                           std::int32_t type, const char* operation, const char* argument1,
                           const char* argument2, const char* argument3, const char* caption,
                           const char* description, const char* key, const char* image,
                           std::int32_t key_modifiers, const JuxLib::CJuxValue* menu_object,
                           const char* menu_description, const char* argument_options) {
  using Attribute = CmGen::CommonBranch::Attribute;
  CmGen::CommonBranch branch;
  branch.Bind(buffer, stack);
  if (const HRESULT hr = stack->PushElement(&branch.GetSchema(),
                                            CmGen::CommonBranch::Element::kBranch, nullptr, true);
      FAILED(hr)) {
    return hr;
  }
  // Entry i here names the attribute for entry i of the values, so both lists must be changed
  // together. The assertion below compares only their lengths and does not notice swapped entries.
  const std::uint8_t indices[] = {Attribute::kLocalop, Attribute::kArg1,       Attribute::kArg2,
                                  Attribute::kArg3,    Attribute::kCaption,    Attribute::kDesc,
                                  Attribute::kAcckey,  Attribute::kModkeys,    Attribute::kImg,
                                  Attribute::kType,    Attribute::kArgidentopt};
  const ElementValue values[] = {TextOrAbsent(operation),
                                 TextOrAbsent(argument1),
                                 TextOrAbsent(argument2),
                                 TextOrAbsent(argument3),
                                 TextOrAbsent(caption),
                                 TextOrAbsent(description),
                                 TextOrAbsent(key),
                                 ElementValue::Int32(key_modifiers),
                                 TextOrAbsent(image),
                                 ElementValue::Int32(type),
                                 TextOrAbsent(argument_options)};
  static_assert(std::size(indices) == std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (values[i].kind == ElementValue::kAbsent) continue;
    if (const HRESULT hr = stack->SetAttribute(indices[i], values[i]); FAILED(hr)) return hr;
  }
  // The menu description depends on the menu object: with a null pointer or a value that is not an
  // object, it is not written either.
  if (menu_object == nullptr || menu_object->GetTag() != JuxLib::JuxTag::kObject) return S_OK;
  const WytGuiBase::AnsiStr address =
      JuxLib::CJuxString::ToAnsiStr(JuxLib::CJuxObject::FromValue(*menu_object).GetAddress());
  if (const HRESULT hr = stack->SetAttribute(Attribute::kMenu, ElementValue::FromAnsiStr(address));
      FAILED(hr)) {
    return hr;
  }
  return stack->SetAttribute(Attribute::kMenudesc, TextOrAbsent(menu_description));
}
