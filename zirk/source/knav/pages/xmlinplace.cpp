#include "pages/xmlinplace.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "h/menuctx.h"
#include "h/menuentry.h"

#include <string>

namespace {

using InplaceSchema = CmGen::OVTZIRK_1_1001_Inplace;

// The addresses of `objects`, joined by ";".
std::string JoinedAddresses(const JuxLib::CJuxValue& objects) {
  const std::uint32_t count = objects.GetValueCount();
  const JuxLib::CJuxValue* items =
      objects.IsArray() ? JuxLib::CJuxValueArray::GetData(objects) : &objects;
  std::string joined;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) joined += ';';
    if (items[i].GetTag() != JuxLib::JuxTag::kObject) continue;
    const JuxLib::CJuxString address = JuxLib::CJuxObject::FromValue(items[i]).GetAddress();
    const char* chars = address.GetChars();
    if (chars != nullptr) joined += chars;
  }
  return joined;
}

}  // namespace

HRESULT CXMLInplace::BeginInplace() {
  return WriteElement(InplaceSchema::Element::kInplace, nullptr, {});
}

HRESULT CXMLInplace::EndInplace(const char* text, const JuxLib::CJuxValueArray* objects,
                                std::uint8_t is_disabled, std::uint8_t is_must) {
  IElementStackService* stack = InplaceSchema::GetElementStack();
  if (stack == nullptr) return E_UNEXPECTED;
  const bool has_text = text != nullptr && *text != '\0';
  if (has_text) {
    if (HRESULT hr =
            stack->SetAttribute(InplaceSchema::Attribute::kTxstr, ElementValue::Text(text));
        FAILED(hr)) {
      return hr;
    }
  }
  if (HRESULT hr = stack->SetAttribute(InplaceSchema::Attribute::kIsdisabled,
                                       ElementValue::Boolean(is_disabled));
      FAILED(hr)) {
    return hr;
  }
  if (HRESULT hr =
          stack->SetAttribute(InplaceSchema::Attribute::kIsmust, ElementValue::Boolean(is_must));
      FAILED(hr)) {
    return hr;
  }
  if (objects != nullptr && objects->GetValueCount() > 0) {
    const std::string joined = JoinedAddresses(*objects);
    if (HRESULT hr = stack->SetAttribute(InplaceSchema::Attribute::kModifiedobjects,
                                         ElementValue::FromText(joined));
        FAILED(hr)) {
      return hr;
    }
  }
  return CmGen::CloseSchemaElement(*this);
}

HRESULT CXMLInplace::WriteInplaceMenu(const JuxLib::CJuxDictionary* menu) {
  CMenuCtx writer(*this, false);
  if (FAILED(writer.WriteElement(CmGen::CommonMenu::Element::kMenu, nullptr, {}))) return S_OK;
  // The menu is written as far as it goes; the in-place editor stands without it.
  if (menu != nullptr) {
    DropResult("in-place menu: entries",
               ReadMenuEntries(writer, *menu, false, WytGuiBase::AnsiStr(), 0));
  }
  DropResult("in-place menu: closing", CmGen::CloseSchemaElement(writer));
  return S_OK;
}
