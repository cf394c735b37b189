/*
 * Resolves what a request names to an object and then checks the current user's read right on it.
 * ReadableObjects sends each element through ReadableObject, so lists and single values pass the
 * same check. An unknown object and an unreadable one both give the null object, so the caller
 * cannot tell them apart.
 */
#include "envshared/requestobjects.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"

namespace EnvShared {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// The object a value names: itself, or the object of its address text.
CJuxObject NamedObject(const CJuxValue& value) {
  const CJuxValue& element = value.IsArray() ? JuxLib::GetListElement(value, 0) : value;
  if (element.GetTag() == JuxLib::JuxTag::kObject) return CJuxObject::FromValue(element);
  if (element.GetTag() != JuxLib::JuxTag::kString) return {};
  return JuxLib::CJuxRuntime::GetObjectA(JuxLib::CJuxString::GetChars(element), false);
}

}  // namespace

CJuxObject ReadableObject(const JuxLib::CJuxTransaction& transaction, const CJuxValue& value) {
  const CJuxObject object = NamedObject(value);
  if (!HasValue(object) || object.GetTag() != JuxLib::JuxTag::kObject) return {};
  if (!object.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) return {};
  return object;
}

JuxLib::CJuxValueArray ReadableObjects(const JuxLib::CJuxTransaction& transaction,
                                       const CJuxValue& value) {
  JuxLib::CJuxValueArray objects;
  const std::uint32_t count = value.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    // An element that is itself a list counts by its own first element, since NamedObject unwraps
    // one level.
    const CJuxObject object = ReadableObject(transaction, JuxLib::GetListElement(value, i));
    if (!HasValue(object)) continue;
    DropResult("listing a readable request object", objects.Append(object));
  }
  return objects;
}

}  // namespace EnvShared
