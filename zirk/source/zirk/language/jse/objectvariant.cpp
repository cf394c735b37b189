/*
 * Wraps the interface in a kernel value and, when that is an object, builds the address text
 * before clearing the VARIANT that held it.
 */
#include "language/jse/objectvariant.h"

#include "h/juxvalue.h"

void ObjectVariantToAddress(VARIANT* value) {
  if (value->vt != VT_DISPATCH && value->vt != VT_UNKNOWN) return;
  JuxLib::CJuxValue kernel;
  if (FAILED(kernel.Init(*value, false)) || kernel.GetTag() != JuxLib::JuxTag::kObject) return;
  Variant address = Variant::Text(JuxLib::CJuxObject::FromValue(kernel).GetAddress().GetChars());
  VariantClear(value);
  *value = address.Detach();
}
