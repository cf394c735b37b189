// The display text of an aggregate-valued attribute.
#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"
#include "usecases/libraryusecases.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

OVT_EXPORT HRESULT OVTKNAVAttrGetDictSelDisp(CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxObject attribute =
      CJuxObject::FromValue(JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef()));
  const CJuxObject type =
      CJuxObject::FromValue(attribute.GetAttributeValue(*transaction, *JuxRef_attrtype(), 0));
  const CJuxAggregate value =
      CJuxAggregate::FromValue(object->GetAttributeValue(*transaction, attribute, 0));
  CJuxValue text;
  if (JuxLib::HasValue(value) && JuxLib::HasValue(type)) {
    const CJuxValue fields = type.GetAttribute(*transaction, *JuxRef_aggrattributes());
    if (fields.GetValueCount() > 1) {
      text = value.GetStr(*transaction, CJuxObject::FromValue(JuxLib::GetListElement(fields, 1)));
    }
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_String(), text);
}
