/*
 * Makes object records and moves them in and out of value handles through KernelValueRecord.
 */
#include "juxlib/objectimp.h"

#include <new>

namespace JuxLib {

JuxObjectImp* JuxObjectImp::New(const ObjectKey& key, ObjectId class_id) {
  // The count starts at 1, the reference that AdoptObject takes over.
  return new (std::nothrow) JuxObjectImp{1, key, class_id};
}

namespace {
using ObjectRecord = KernelValueRecord<CJuxObject, JuxTag::kObject, JuxObjectImp>;
}  // namespace

CJuxObject AdoptObject(JuxObjectImp* imp) { return ObjectRecord::Adopt(imp); }

JuxObjectImp* GetObjectImp(const CJuxValue& value) { return ObjectRecord::Get(value); }

}  // namespace JuxLib
