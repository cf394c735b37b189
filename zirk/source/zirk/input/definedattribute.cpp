/*
 * Asks the object about the attribute first and reads only after a yes, so a no never reaches the
 * read.
 */
#include "input/definedattribute.h"

JuxLib::CJuxValue ReadDefinedAttribute(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& object,
                                       const JuxLib::CJuxObject& attribute) {
  if (!object.HasAttribute(transaction, attribute).ToBoolean()) return JuxLib::CJuxValue();
  return object.GetAttributeValue(transaction, attribute);
}
