/*
 * Takes a control from siting through initialising to the end of its page element, on top of the
 * context state kept by UICtx. Siting and ending both reset that state, so one control object can
 * serve several elements without old buffers or values. Initialising stores the definition and
 * parameters, derives layout bits from the definition, and leaves the attribute and name to the
 * binding step.
 */
#include "framework/uicontrolctx.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

using JuxLib::CJuxValue;

HRESULT UIControlCtx::SetSite(IUnknown* new_site) {
  ChangeSite(new_site);
  // Runs even when the site is the same one and ChangeSite did nothing, so siting again still
  // drops the old buffer.
  return ResetState(0, 0, nullptr, true, true);
}

HRESULT UIControlCtx::GetSite(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (!site) return E_FAIL;
  return site->QueryInterface(riid, ppv);
}

HRESULT UIControlCtx::BindAttribute(const CJuxValue* attribute, const char* name, std::uint64_t) {
  attribute_definition = attribute != nullptr ? *attribute : CJuxValue();
  control_name = WytGuiBase::AnsiStr(name);
  MarkParametersChanged();
  return S_OK;
}

HRESULT UIControlCtx::InitializeEx(const CJuxValue* attribute, const CJuxValue* definition,
                                   const char*, const char* name,
                                   const JuxLib::CJuxDictionary* parameters,
                                   std::uint64_t reserved) {
  definition_object = definition != nullptr ? *definition : CJuxValue();
  control_parameters = parameters != nullptr && parameters->GetTag() == JuxLib::JuxTag::kDictionary
                           ? parameters->Copy()
                           : JuxLib::CJuxDictionary();
  MarkParametersChanged();
  // Only adds bits: those given to the constructor stay, and so do those of an earlier
  // initialisation.
  layout_word_ |= LayoutOfDefinition(GetTransaction(), definition_object);
  return BindAttribute(attribute, name, reserved);
}

// Entries 1, 3 and 4 give 1 | 16 = 17, as 4 has no bit; a definition that is no object gives 0.
std::uint32_t UIControlCtx::LayoutOfDefinition(const JuxLib::CJuxTransaction& transaction,
                                               const CJuxValue& definition) {
  if (definition.GetTag() != JuxLib::JuxTag::kObject) return 0;
  const auto object = JuxLib::CJuxObject::FromValue(definition);
  const JuxLib::CJuxObject& attribute = *JuxRef_controllayout();
  if (!object.HasAttribute(transaction, attribute).ToBoolean()) return 0;
  const CJuxValue list = object.GetAttribute(transaction, attribute);
  std::uint32_t layout = 0;
  const std::uint32_t count = list.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    // A single entry may come as the bare value instead of an array, and is then read directly.
    const CJuxValue& entry = list.IsArray() ? JuxLib::CJuxValueArray::GetData(list)[i] : list;
    switch (entry.ToInteger()) {
      case 1:
        layout |= kLayoutEntry1;
        break;
      case 2:
        layout |= kLayoutEntry2;
        break;
      case 3:
        layout |= kLayoutEntry3;
        break;
      case 5:
        layout |= kLayoutEntry5;
        break;
      default:
        break;
    }
  }
  return layout;
}

HRESULT UIControlCtx::GetDisplayValue(const CJuxValue*, CJuxValue*) { return S_OK; }

HRESULT UIControlCtx::GetLayout(std::uint32_t* layout) {
  if (layout != nullptr) *layout = layout_word_;
  return S_OK;
}

HRESULT UIControlCtx::EndPageElement(std::uint64_t, std::uint64_t) {
  return ResetState(0, 0, nullptr, true, true);
}
