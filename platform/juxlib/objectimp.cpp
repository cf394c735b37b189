#include "juxlib/objectimp.h"

#include "wytgui/refcount.h"

#include <new>

namespace JuxLib {

JuxObjectImp* JuxObjectImp::New(const ObjectKey& key, ObjectId classId) {
  return new (std::nothrow) JuxObjectImp{1, key, classId};
}

void JuxObjectEx::Link(JuxObjectImp* imp) {
  if (imp != nullptr) WytGuiBase::LinkReference(imp);
}

void JuxObjectEx::Unlink(JuxObjectImp* imp) {
  if (imp != nullptr && WytGuiBase::UnlinkReference(imp)) delete imp;
}

CJuxObject AdoptObject(JuxObjectImp* imp) {
  CJuxObject object;
  if (imp == nullptr) return object;
  object.SetCountedPointer(JuxTag::kObject, imp);
  JuxObjectEx::Unlink(imp);  // SetCountedPointer took a reference of its own
  return object;
}

JuxObjectImp* GetObjectImp(const CJuxValue& value) {
  const CJuxValue& scalar = value.IsArray() ? value.GetScalarEx() : value;
  if (scalar.GetTag() != JuxTag::kObject || !scalar.OwnsReference()) return nullptr;
  return static_cast<JuxObjectImp*>(scalar.GetPointer());
}

}  // namespace JuxLib
