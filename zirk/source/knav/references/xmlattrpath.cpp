#include "references/xmlattrpath.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "references/scopedictionary.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using PathAttribute = CmGen::OVTZIRK_1_1001_AttrPath::Attribute;
using PathElement = CmGen::OVTZIRK_1_1001_AttrPath::Element;

HRESULT CXMLAttrPath::ViewValue(const CJuxValue* value) {
  DropResult("starting the view", ResetState(0, 0, nullptr, false, true));
  CJuxValueArray steps;
  if (value != nullptr) DropResult("listing the path's steps", steps.AssignOrEmpty(*value));
  if (steps.GetCount() == 0) return S_OK;
  HRESULT hr = CmGen::OpenSchemaElement(*this, PathElement::kAttrPath, nullptr, true);
  if (FAILED(hr)) return hr;
  GetContextNumber();
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // One load for every step's icon; a failed one only makes the reads go
  // one by one.
  DropResult("loading the steps' icons",
             JuxLib::CJuxRuntime::LoadSpecificAttributes(
                 transaction, steps, CJuxValueArray::FromValue(*JuxRef_objicon()), 0));
  for (std::uint32_t i = 0; i < steps.GetCount() && SUCCEEDED(hr); ++i) {
    if (steps[i].Scalar().GetTag() != JuxLib::JuxTag::kObject) continue;
    const CJuxObject object = CJuxObject::FromValue(steps[i]);
    const CJuxObject icon = JuxTools::GetObjectIcon(transaction, object);
    const std::string icon_text =
        ObjectAddressText(JuxLib::HasValue(icon) ? CJuxValue(icon) : *JuxRef_EmptyObject());
    const std::string name_text = JuxLib::CJuxString::ToString(object.GetName(transaction));
    const ElementValue name = ElementValue::FromText(name_text);
    hr = WriteElement(PathElement::kAttrPathElement, &name,
                      {{PathAttribute::kIcon, ElementValue::FromText(icon_text)},
                       {PathAttribute::kIndent,
                        ElementValue::Int32(kIndentStep * static_cast<std::int32_t>(i))}});
    if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  }
  if (SUCCEEDED(hr)) hr = CmGen::CloseSchemaElement(*this);
  return hr;
}
