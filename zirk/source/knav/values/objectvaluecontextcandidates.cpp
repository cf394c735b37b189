// The candidates of a field's offer list and their order.
#include "h/juxrefs.h"
#include "juxlib/juxtoolsobjectsort.h"
#include "values/objectvaluecontext.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

HRESULT ObjectValueContext::CollectCandidates(const CJuxValue& field_value, CJuxValueArray* objects,
                                              bool* final_list, bool* query,
                                              CJuxValueArray* definitions,
                                              CJuxValueArray* indices) {
  *query = context_.IsQueryContext();
  *final_list = true;
  const CJuxObject attribute = CJuxObject::FromValue(attribute_);
  const bool value_attribute = attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ||
                               attribute.HasClass(*JuxRef_EnumAttribute()).ToBoolean();
  HRESULT hr = S_OK;
  if (value_attribute || own_flag_ == 0 || *query) {
    CJuxValueArray hints;
    context_.GetValueHints(&hints);
    if (hints.GetCount() > 0) {
      *objects = hints;
    } else {
      *final_list = false;
      if (value_attribute) {
        hr = objects->Assign(field_value, JuxLib::CJuxType::OBJECT);
        if (SUCCEEDED(hr)) hr = context_.GetValuePath(definitions, indices);
      }
    }
  } else {
    *final_list = false;
    hr = context_.GetValuePath(definitions, indices);
  }
  if (objects->GetCount() > 0) {
    if (JuxLib::HasValue(field_value) &&
        JuxLib::ValueArrayFindObject(*objects, field_value, 0) == JuxLib::kNotFound) {
      const HRESULT appended = objects->Append(field_value);
      if (SUCCEEDED(hr)) hr = appended;
    }
    SortObjects(*objects);
  }
  return hr;
}

void ObjectValueContext::SortObjects(CJuxValueArray& objects) {
  switch (sort_mode_) {
    case SortMode::kNone:
      return;
    case SortMode::kNameAscending:
    case SortMode::kNameDescending:
      JuxTools::JuxSortByName(context_.GetTransaction(), objects, nullptr,
                              sort_mode_ == SortMode::kNameAscending, false);
      return;
    case SortMode::kReferenceAscending:
    case SortMode::kReferenceDescending:
      JuxTools::JuxSortByReference(objects, nullptr, sort_mode_ == SortMode::kReferenceAscending);
      return;
  }
}
