// The enumeration and object values of the generic field control.
#include "values/enumedit.h"
#include "values/xmlbase.h"

using JuxLib::CJuxValue;

HRESULT CXMLBase::WriteEnumeration(const CJuxValue& given) {
  StringValueContext values = EnumerationValues(enum_sort_order.ToInteger());
  CJuxValue value = given;
  // A blank value in a field that must not be null is replaced by the first offered one, so the
  // control starts with a real choice.
  if (GetNotNullOption() && !JuxLib::HasValue(value)) value = values.FirstOfferedValue();
  return WriteEnumEdit(values, value, true);
}

HRESULT CXMLBase::WriteObject(const CJuxValue& value) {
  return ObjectValues().WriteObjectValue(JuxLib::CJuxObject::FromValue(value.Scalar()), "",
                                         CJuxValue());
}

// Each call builds a new context, while the class list cache belongs to the field and so carries
// over from one context to the next.
ObjectValueContext CXMLBase::ObjectValues() {
  return ObjectValueContext(*this, *this, attribute_definition,
                            static_cast<std::uint8_t>(object_option.ToBoolean()),
                            GetShowReferenceOption(), &class_list_cache);
}
