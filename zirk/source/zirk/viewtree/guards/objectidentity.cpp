/*
 * Turns a value into an identity key from its scalar; the null test comes before the conversion to
 * an object.
 */
#include "viewtree/guards/objectidentity.h"

ObjectIdentity ObjectIdentity::FromObject(const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxValue& scalar = value.Scalar();
  if (JuxLib::IsNullValue(scalar)) return {};
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(scalar);
  return {object.GetDomainMajorID(), object.GetDomainMinorID(), object.GetJuxstID(),
          object.GetObjID()};
}
